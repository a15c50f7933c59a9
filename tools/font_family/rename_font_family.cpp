// Copies a TrueType font under another family name:
//   vesk_rename_font_family <in.ttf> <out.ttf> <family> <new family>
// Every name record (Unicode or Windows platform, UTF-16BE) that holds <family> has it replaced
// by <new family>, which must be as long, so that no offset or length in the file changes. Fails
// when the file is no TrueType font or no record holds the family.
//
// The app's icon font is bundled under a family of its own: a system that has another copy of the
// same family (another version, another file format) would otherwise have that one drawn.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::uint32_t read16(const std::vector<unsigned char> &data, std::size_t at)
{
    return std::uint32_t(data.at(at)) << 8 | data.at(at + 1);
}

std::uint32_t read32(const std::vector<unsigned char> &data, std::size_t at)
{
    return read16(data, at) << 16 | read16(data, at + 2);
}

std::string utf16be(const std::string &ascii)
{
    std::string text;
    for (const char c : ascii) {
        text.push_back('\0');
        text.push_back(c);
    }
    return text;
}

int fail(const std::string &message)
{
    std::fprintf(stderr, "vesk_rename_font_family: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5)
        return fail("usage: vesk_rename_font_family <in.ttf> <out.ttf> <family> <new family>");
    const std::string family = utf16be(argv[3]);
    const std::string renamed = utf16be(argv[4]);
    if (family.size() != renamed.size() || family.empty())
        return fail("the new family must be as long as the old one");

    std::ifstream in(argv[1], std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail())
        return fail(std::string("cannot read ") + argv[1]);

    std::size_t replaced = 0;
    try {
        const std::uint32_t tables = read16(data, 4);
        for (std::uint32_t table = 0; table < tables; ++table) {
            const std::size_t entry = 12 + 16 * std::size_t(table);
            if (std::string(data.begin() + std::ptrdiff_t(entry), data.begin() + std::ptrdiff_t(entry + 4)) != "name")
                continue;
            const std::size_t name = read32(data, entry + 8);
            const std::uint32_t records = read16(data, name + 2);
            const std::size_t strings = name + read16(data, name + 4);
            for (std::uint32_t record = 0; record < records; ++record) {
                const std::size_t at = name + 6 + 12 * std::size_t(record);
                const std::uint32_t platform = read16(data, at);
                if (platform != 0 && platform != 3)
                    continue; // only the UTF-16BE records
                const std::size_t length = read16(data, at + 8);
                const std::size_t start = strings + read16(data, at + 10);
                if (start + length > data.size())
                    return fail("a name record lies outside the file");
                std::string text(data.begin() + std::ptrdiff_t(start), data.begin() + std::ptrdiff_t(start + length));
                // Whole characters only: a match starts at an even offset.
                for (std::size_t found = text.find(family); found != std::string::npos;
                     found = text.find(family, found + 1)) {
                    if (found % 2 != 0)
                        continue;
                    text.replace(found, renamed.size(), renamed);
                    ++replaced;
                }
                std::copy(text.begin(), text.end(), data.begin() + std::ptrdiff_t(start));
            }
        }
    } catch (const std::out_of_range &) {
        return fail(std::string(argv[1]) + " is no TrueType font");
    }
    if (replaced == 0)
        return fail(std::string("no name in ") + argv[1] + " holds the family " + argv[3]);

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data.data()), std::streamsize(data.size()));
    out.close();
    if (!out)
        return fail(std::string("cannot write ") + argv[2]);
    return 0;
}
