// Packs the songs of data/phrases/ into the phrase table. With a bad line anywhere, nothing is written.
#include "tools/pack-phrases/Songbook.h"
#include "tools/pack-phrases/TableSource.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: pack-phrases SONG-FOLDER TABLE-FILE\n";
        return 2;
    }

    phrases::Songbook book;
    book.readFolder(argv[1]);
    for (const std::string& complaint : book.complaints) std::cerr << complaint << '\n';
    if (!book.complaints.empty()) return 1;

    std::ofstream table(argv[2], std::ios::binary);
    if (!(table << phrases::tableSource(book.songs) << std::flush)) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
