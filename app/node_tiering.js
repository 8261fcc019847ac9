// Under node the program plays headless runs, most of them replays of a few
// seconds, often pinned to one core. V8 first compiles WebAssembly with its
// quick baseline compiler, then recompiles every function that gets warm with
// its optimizing compiler in the background; on one core that recompiling
// takes the run's own time and, in a run this short, costs more than the
// faster code gives back. A higher budget leaves only the functions that stay
// hot through a long run to be optimized.
require('v8').setFlagsFromString('--wasm-tiering-budget=1000000000');
