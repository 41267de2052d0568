#pragma once
// The command line of design tables:
//   corecalc-batch --table WINDOW --press BUTTON[,BUTTON...] [--tab N] [IN.csv [OUT.csv]]

namespace corecalc {

// Runs the command and returns the exit status: 0, 1 when a row showed a
// notice, 2 when the table could not be run to its end (the message says why).
int runTableCommand(int argc, char** argv);

}  // namespace corecalc
