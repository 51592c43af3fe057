#pragma once

// The spray's timer, in ms: the chase starts at the normal interval (at every game's load, and when the
// cheat sets the spray going again) and goes on at the faster one for good once the cockroach is level
// with the spray or past it. The handlers, the tests, the harness and the screenshot tool all read these.
//
// Defined in Form1Spray.cpp, not here, so that a new value recompiles that one file and relinks the
// suites instead of recompiling every one of them.
extern const int kSprayInterval;
extern const int kSprayFastInterval;
