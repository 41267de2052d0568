// corecalc-batch: one JSON line in, one JSON line out, in order. Exits 1 when
// any line was refused. With arguments it runs a design table instead
// (--table, see batch/table_command.h).
#include <iostream>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "batch/batch.h"
#include "batch/table_command.h"

int main(int argc, char** argv) {
#ifdef _WIN32
    // Bytes in and out as on Linux: text mode would write "\r\n" and stop
    // reading at a Ctrl-Z. The loop below drops a "\r" before "\n".
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (argc > 1) return corecalc::runTableCommand(argc, argv);
    std::ios::sync_with_stdio(false);
    bool anyRefused = false;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const corecalc::BatchAnswer answer = corecalc::runBatchLine(line);
        anyRefused = anyRefused || answer.refused;
        std::cout << answer.json << '\n';
    }
    std::cout.flush();
    return anyRefused ? 1 : 0;
}
