// A script run is short. The optimising compiler's tier-up would finish long after it, and node
// waits for those compile jobs before it exits (60 ms a run, more than the game itself takes);
// compiling each function on its first call would put the baseline compiler on the game's own
// thread, where compiling the whole module up front spreads it over V8's workers. Set before
// the module is compiled.
require('v8').setFlagsFromString('--liftoff-only --no-wasm-lazy-compilation');
// node 20 has a fetch that cannot read a file path: the module is read from its folder.
Module['wasmBinary'] = require('fs').readFileSync(
    require('path').join(__dirname, 'tilevo-script.wasm'));
// The runner reads its settings from the environment (TILEVO_ASSETS, HOME), as natively.
Module['preRun'] = (Module['preRun'] || []).concat([function() {
  Object.assign(ENV, process.env);
}]);
