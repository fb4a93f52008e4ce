// A script run is short: the optimising compiler's tier-up would finish long after the run, and
// node waits for those compile jobs before it exits (60 ms a run, more than the whole game
// takes). The baseline code is what runs anyway. Set before the module is compiled.
require('v8').setFlagsFromString('--liftoff-only');
// node 20 has a fetch that cannot read a file path: the module is read from its folder.
Module['wasmBinary'] = require('fs').readFileSync(
    require('path').join(__dirname, 'tilevo-script.wasm'));
// The runner reads its settings from the environment (TILEVO_ASSETS, HOME), as natively.
Module['preRun'] = (Module['preRun'] || []).concat([function() {
  Object.assign(ENV, process.env);
}]);
