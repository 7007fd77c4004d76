#pragma once
#include <string>

// Where the built resources (the sound clips under snd/) are read from, in this order:
//   1. the folder the player named (--res-dir);
//   2. `installed`, a path relative to the program's own folder (../share/mergewall for
//      bin/): an installed game, wherever its prefix is, when that folder has the sounds;
//   3. the build tree's folder compiled in (a program run from its build folder).
// `exeDir` is the program's folder; an empty one skips step 2.
std::string ChooseResourceDir(const std::string& option, const std::string& exeDir, const std::string& installed,
                              const std::string& builtDir);

// The same for this process (the program's folder from SDL).
std::string FindResourceDir(const std::string& option);
