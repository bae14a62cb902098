// Builds one word list of the installation folder from its source text: the word-record file
// (".ID") and the entry file (".Dat") the word drill reads. Run by the build; nothing it writes
// is kept in the source tree.
//
//   quillora_wordlistgen <source.txt> <output stem>     (writes <stem>.ID and <stem>.Dat)
//
// Source: one word and its difficulty 1 to 5 per line, separated by one or more blanks; ASCII
// letters only, so every word can be typed on the standard keyboard. A line that breaks the
// rules stops the build with its file and line number.
//
// ".ID": one record per word, keys 1 to n in source order, little-endian whatever the host:
//   32-bit signed key, 16-bit unsigned length n, n bytes of word, 16-bit signed difficulty.
//
// ".Dat" (the entry store's file): little-endian,
//   magic "QDEN", 16-bit version 1, 16-bit zero, 32-bit entry count n;
//   n index rows: 32-bit signed key, 32-bit offset of the entry text from the file's start,
//   32-bit text length;
//   the entry texts. A word's entry is the word itself: the lists carry no explanations.
//
// Each file is written under a work name and renamed into place, so an interrupted build never
// leaves half a list behind.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Word {
    std::string text;
    int difficulty = 1;
};

void PutLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool ReadSource(const std::string& path, std::vector<Word>& words)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto fail = [&](const char* why) {
            std::fprintf(stderr, "%s:%d: %s: \"%s\"\n", path.c_str(), number, why, line.c_str());
            return false;
        };
        size_t i = 0;
        while (i < line.size() && IsLetter(line[i]))
            ++i;
        if (i == 0)
            return fail("a line must begin with a word of ASCII letters");
        if (i > 64)
            return fail("the word is longer than 64 letters");
        size_t j = i;
        while (j < line.size() && line[j] == ' ')
            ++j;
        if (j == i || j + 1 != line.size() || line[j] < '1' || line[j] > '5')
            return fail("the word must be followed by a blank and a difficulty from 1 to 5");
        words.push_back({line.substr(0, i), line[j] - '0'});
    }
    if (words.empty()) {
        std::fprintf(stderr, "%s: holds no word\n", path.c_str());
        return false;
    }
    return true;
}

std::string RecordFile(const std::vector<Word>& words)
{
    std::string out;
    for (size_t k = 0; k < words.size(); ++k) {
        PutLe(out, static_cast<std::uint32_t>(k + 1), 4);
        PutLe(out, static_cast<std::uint32_t>(words[k].text.size()), 2);
        out += words[k].text;
        PutLe(out, static_cast<std::uint32_t>(words[k].difficulty), 2);
    }
    return out;
}

std::string EntryFile(const std::vector<Word>& words)
{
    std::string out = "QDEN";
    PutLe(out, 1, 2);
    PutLe(out, 0, 2);
    PutLe(out, static_cast<std::uint32_t>(words.size()), 4);
    std::uint32_t offset = static_cast<std::uint32_t>(12 + 12 * words.size());
    for (size_t k = 0; k < words.size(); ++k) {
        PutLe(out, static_cast<std::uint32_t>(k + 1), 4);
        PutLe(out, offset, 4);
        PutLe(out, static_cast<std::uint32_t>(words[k].text.size()), 4);
        offset += static_cast<std::uint32_t>(words[k].text.size());
    }
    for (const Word& w : words)
        out += w.text;
    return out;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::path work = path;
    work += ".tmp";
    {
        std::ofstream file(work, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::fprintf(stderr, "%s: cannot be written\n", work.string().c_str());
            std::error_code ignored;
            std::filesystem::remove(work, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(work, path, error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", path.string().c_str(), error.message().c_str());
        std::filesystem::remove(work, error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source.txt> <output stem>\n", argv[0]);
        return 2;
    }
    std::vector<Word> words;
    if (!ReadSource(argv[1], words))
        return 1;
    const std::filesystem::path stem = argv[2];
    std::error_code error;
    std::filesystem::create_directories(stem.parent_path(), error);
    std::filesystem::path id = stem;
    id += ".ID";
    std::filesystem::path dat = stem;
    dat += ".Dat";
    return WriteFile(id, RecordFile(words)) && WriteFile(dat, EntryFile(words)) ? 0 : 1;
}
