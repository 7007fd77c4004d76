#pragma once

// Seconds since this process was started by the system (not since main), so start-up
// figures include loading the program and its libraries. Where the system does not say
// when the process started, seconds since the program's static set-up.
double ProcessSeconds();
