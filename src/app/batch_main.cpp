// corecalc-batch: one JSON line in, one JSON line out, in order. Exits 1 when
// any line was refused.
#include <iostream>
#include <string>

#include "batch/batch.h"

int main() {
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
