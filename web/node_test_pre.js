// Runs before main in a test binary under node: the test sees the shell's environment
// (TMPDIR, HOME, what a test sets for its children) instead of the browser's fixed one.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
