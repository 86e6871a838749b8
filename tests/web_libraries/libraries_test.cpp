// The libraries the web build makes from Debian's source packages, run in WebAssembly under node: libinih
// reads settings text as the game feeds it (line by line through ini_parse_stream, with its four-argument
// handler, and through its C++ class), libpng writes a picture that it reads back pixel for pixel, and zlib
// packs and unpacks. A fault is one line on stderr and the exit status is the number of faults.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <INIReader.h>
#include <ini.h>
#include <png.h>
#include <zlib.h>

namespace {

// Runs three independent parts from main: settings text, a picture and packing. Each reports
// through Check, which counts a fault and lets the run go on, so one run can show several.
// NextLine and Collect are callbacks that libinih calls in turn, and they reach their state
// through the user pointers handed to ini_parse_stream. The settings and picture parts write to
// /tmp and read back from there, while packing stays in memory.
int faults = 0;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "web libraries: %s\n", what);
        ++faults;
    }
}

// The settings text, fed a line at a time as the game's reader feeds its file.
struct Feed {
    const char* text;
    // Index of the next unread character; it stops at the terminating zero, so the text must have
    // one.
    size_t at;
};

// Keeps the contract of fgets: at most size - 1 characters and a terminator, the newline included,
// null once the text is used up. A line longer than the buffer comes in pieces: with size 5, "back
// = S\n" gives "back", then " = S", then the newline alone.
char* NextLine(char* line, int size, void* user) {
    Feed& feed = *static_cast<Feed*>(user);
    if (feed.text[feed.at] == '\0') return nullptr;
    int length = 0;
    while (length < size - 1 && feed.text[feed.at] != '\0') {
        const char c = feed.text[feed.at++];
        line[length++] = c;
        if (c == '\n') break;
    }
    line[length] = '\0';
    return line;
}

struct Entry {
    std::string section, name, value;
};

// The strings are copied into the entry, because libinih reuses its line buffer for the next line.
// A return of 0 would count as an error on that line.
int Collect(void* user, const char* section, const char* name, const char* value) {
    static_cast<std::vector<Entry>*>(user)->push_back({section, name, value});
    return 1;
}

void SettingsReader() {
    struct Case {
        const char* text;
        int result; // 0, or the first line libinih could not read
        std::vector<Entry> entries;
    };
    const Case cases[] = {
        {"[video]\nwidth = 1280\n; a comment\nvsync=on ; inline comment\n[sound]\nvolume = 0.5\n",
         0,
         {{"video", "width", "1280"}, {"video", "vsync", "on"}, {"sound", "volume", "0.5"}}},
        {"\xEF\xBB\xBFkey = value\n", 0, {{"", "key", "value"}}},
        {"[controls]\nforward = W\nthis line has no equals sign\nback = S\n",
         3,
         {{"controls", "forward", "W"}, {"controls", "back", "S"}}},
        {"[unclosed\nkey = value\n", 1, {{"", "key", "value"}}},
    };
    for (const Case& c : cases) {
        Feed feed{c.text, 0};
        std::vector<Entry> entries;
        const int result = ini_parse_stream(NextLine, &feed, Collect, &entries);
        Check(result == c.result, "ini_parse_stream's result is not the first unreadable line");
        // The sizes are compared first, so the loop never indexes past the end of the expected
        // entries.
        bool same = entries.size() == c.entries.size();
        for (size_t i = 0; same && i < entries.size(); ++i)
            same = entries[i].section == c.entries[i].section && entries[i].name == c.entries[i].name &&
                   entries[i].value == c.entries[i].value;
        Check(same, "ini_parse_stream handed other keys than the text holds");
    }

    // The C++ class calls the C reader with a handler of its own: a mismatch of the two traps here.
    const char* path = "/tmp/reader.ini";
    std::FILE* file = std::fopen(path, "w");
    Check(file != nullptr, "cannot write the settings file");
    // Check only counts the fault, so without this return the null file would be written to.
    if (!file) return;
    std::fputs("[video]\nwidth = 1920\nfullscreen = yes\n", file);
    // Closing flushes the text to the file before INIReader opens it by name.
    std::fclose(file);
    const INIReader reader(path);
    Check(reader.ParseError() == 0, "INIReader cannot read the file");
    // The fallbacks here and in the next line differ from the values in the file, so a key that is
    // not found shows as a fault.
    Check(reader.GetInteger("video", "width", 0) == 1920, "INIReader reads the wrong width");
    Check(reader.GetBoolean("video", "fullscreen", false), "INIReader reads the wrong switch");
    Check(reader.Get("video", "missing", "default") == "default", "INIReader invents a missing key");
}

struct Picture {
    png_uint_32 width = 0, height = 0;
    // Three bytes a pixel, rows from the top with no padding: pixel (x, y) starts at (y * width +
    // x) * 3.
    std::vector<unsigned char> rgb;
};

bool WritePng(const char* path, const Picture& picture) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // libpng reports an error by jumping back to this setjmp, which then returns nonzero and skips
    // the block. ok is set after the last call that can jump, so it stays false on failure and the
    // cleanup below still runs.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (png_uint_32 y = 0; y < picture.height; ++y)
            png_write_row(png, picture.rgb.data() + y * picture.width * 3);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // The file is closed before ok is looked at, so it is closed on failure too, and a failed
    // final flush counts as a failed write.
    return std::fclose(file) == 0 && ok;
}

bool ReadPng(const char* path, Picture& picture) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        picture.width = png_get_image_width(png, info);
        picture.height = png_get_image_height(png, info);
        // Other formats are refused, because the buffer below is sized for exactly three bytes a
        // pixel.
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
            picture.rgb.resize(size_t{picture.width} * picture.height * 3);
            for (png_uint_32 y = 0; y < picture.height; ++y)
                png_read_row(png, picture.rgb.data() + y * picture.width * 3, nullptr);
            png_read_end(png, nullptr);
            ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok;
}

void PictureWriter() {
    Picture picture;
    picture.width = 37; // rows of an odd length, as a window's width may be
    picture.height = 5;
    // The cast keeps the low eight bits, so the values wrap: i = 40 gives 280 + 13 = 293, stored
    // as 37.
    for (png_uint_32 i = 0; i < picture.width * picture.height * 3; ++i)
        picture.rgb.push_back(static_cast<unsigned char>(i * 7 + i / 3));
    const char* path = "/tmp/picture.png";
    Check(WritePng(path, picture), "libpng cannot write the picture");
    std::FILE* file = std::fopen(path, "rb");
    unsigned char signature[8] = {};
    Check(file && std::fread(signature, 1, 8, file) == 8 && png_sig_cmp(signature, 0, 8) == 0,
          "the written file does not start as a PNG");
    if (file) std::fclose(file);
    Picture back;
    Check(ReadPng(path, back), "libpng cannot read the picture it wrote");
    Check(back.width == picture.width && back.height == picture.height && back.rgb == picture.rgb,
          "the picture read back differs from the one written");
}

void Packer() {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "tick " + std::to_string(i) + " key W down\n";
    // The worst-case packed size. compress2 takes it as the room available and replaces it with
    // the length really used.
    uLongf packedSize = compressBound(text.size());
    std::vector<Bytef> packed(packedSize);
    Check(compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), text.size(),
                    9) == Z_OK,
          "zlib cannot pack");
    // The 200 lines make 3890 bytes, 17 each plus the digits of the number, so the packed form
    // must stay below 972.
    Check(packedSize < text.size() / 4, "zlib packs repeated lines by less than four to one");
    std::string back(text.size(), '\0');
    // Room on the way in, the unpacked length on the way out.
    uLongf backSize = back.size();
    Check(uncompress(reinterpret_cast<Bytef*>(&back[0]), &backSize, packed.data(), packedSize) == Z_OK &&
              backSize == text.size() && back == text,
          "zlib does not unpack what it packed");
    const char* check = "123456789";
    Check(crc32(0, reinterpret_cast<const Bytef*>(check), 9) == 0xCBF43926u,
          "zlib's CRC-32 is not the standard one");
}

} // namespace

int main() {
    SettingsReader();
    PictureWriter();
    Packer();
    if (faults == 0)
        std::printf("web libraries: libinih, libpng %s and zlib %s passed every check\n",
                    png_get_libpng_ver(nullptr), zlibVersion());
    return faults;
}
