#include "fade/yamlframes.h"

namespace yamlframes {

std::string quoted(std::string_view utf8)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::string_view rest = utf8.substr(i);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == 0x1B) {
            out += "\\e";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else if (rest.starts_with("\xC2\x85")) {
            out += "\\N";
            ++i;
        } else if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9")) {
            out += rest[2] == '\xA8' ? "\\L" : "\\P";
            i += 2;
        } else if (rest.starts_with("\xEF\xBB\xBF")) {
            out += "\\uFEFF";
            i += 2;
        } else if (c == 0xC2 && rest.size() > 1 && static_cast<unsigned char>(rest[1]) < 0xA0) {
            // The other C1 controls, which YAML does not print.
            const auto code = static_cast<unsigned char>(rest[1]);
            out += "\\x";
            out += hex[code >> 4];
            out += hex[code & 0xF];
            ++i;
        } else {
            out += char(c);
        }
    }
    out += '"';
    return out;
}

std::string header(std::string_view name, int intervalMs)
{
    return quoted(name) + ":\n  change-interval: " + std::to_string(intervalMs) + "\n  texts:\n";
}

std::string item(std::string_view utf8)
{
    return "    - " + quoted(utf8);
}

} // namespace yamlframes
