// node 20 has a fetch that cannot read a file path: the module is read from its folder.
Module['wasmBinary'] = require('fs').readFileSync(
    require('path').join(__dirname, 'tilevo-script.wasm'));
// The runner reads its settings from the environment (TILEVO_ASSETS, HOME), as natively.
Module['preRun'] = (Module['preRun'] || []).concat([function() {
  Object.assign(ENV, process.env);
}]);
