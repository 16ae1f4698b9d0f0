// Writes the table of code point kinds, made from ICU's properties, as C++ source: the build
// runs it once, so a program that cuts characters does not build the table at every start.
#include "fade/characterbreakskinds.h"

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    const std::string table = characterbreakskinds::serializedTable();
    if (table.empty()) {
        std::fprintf(stderr, "%s: ICU gave no character properties\n", argv[0]);
        return 1;
    }
    std::string source = "// Made by characterbreakstable from ICU's character properties.\n"
                         "alignas(16) constexpr unsigned char characterKindTable[] = {";
    for (size_t i = 0; i < table.size(); ++i) {
        source += i % 16 == 0 ? "\n   " : "";
        source += ' ' + std::to_string(static_cast<unsigned char>(table[i])) + ',';
    }
    source += "\n};\n";
    std::FILE *out = std::fopen(argv[1], "wb");
    const bool written = out && std::fwrite(source.data(), 1, source.size(), out) == source.size();
    if (!out || std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
