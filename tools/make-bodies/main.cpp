// Cooks every built-in Morph source, kNumBuiltIns of them, and writes their two tables.
//
// Saved sounds are compared with the built-ins' cells, and the factory sounds are levelled against their bodies.
// So the tables are committed, and this runs only when a recipe is changed on purpose.

#include "tools/make-bodies/Tables.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    if (!(file << text).flush()) throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-bodies FOLDER\n";
        return 2;
    }
    try {
        std::vector<bodies::Cooked> rows;
        rows.reserve(bodies::kRows.size());
        for (const bodies::Row& row : bodies::kRows) rows.push_back(bodies::cook(row));
        const std::filesystem::path folder = argv[1];
        write(folder / "BuiltInFrames.cpp", bodies::framesSource(rows));
        write(folder / "BuiltInBodies.cpp", bodies::bodiesSource(rows));
    } catch (const std::exception& failure) {
        std::cerr << "make-bodies: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
