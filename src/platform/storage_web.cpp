// The browser's storage and downloads for the page's program (platform_web.h). A text crosses from the page
// in two steps: the page keeps it and says its length in UTF-8, then copies it into the game's buffer of
// that size.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/platform_web.h"

namespace game {

namespace {

// The localStorage item of that key, kept for js_take_text: 1 when read (a missing item reads as empty),
// 0 when the storage is blocked (the error kept instead). Either way the kept text's length is told.
EM_JS(int, js_load_item, (const char* key, int* length), {
    var ok = 1;
    var text;
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        text = value === null ? "" : value;
    } catch (e) {
        ok = 0;
        text = "the browser's storage is blocked (" + e.name + ": " + e.message + ")";
    }
    Module["arenaKeptText"] = text;
    HEAP32[length >> 2] = lengthBytesUTF8(text);
    return ok;
});

// Stores the text: 1 when stored; 0 when blocked or full, with the error kept for js_take_text.
EM_JS(int, js_store_item, (const char* key, const char* text, int* length), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        var why = (e.name === "QuotaExceededError" ? "the browser's storage is full" : "the browser's storage is blocked") +
                  " (" + e.name + ": " + e.message + ")";
        Module["arenaKeptText"] = why;
        HEAP32[length >> 2] = lengthBytesUTF8(why);
        return 0;
    }
});

// Copies the kept text into a buffer of its length and a closing zero, and forgets it.
EM_JS(void, js_take_text, (char* buffer, int size), {
    stringToUTF8(Module["arenaKeptText"] || "", buffer, size);
    Module["arenaKeptText"] = "";
});

EM_JS(void, js_download, (const char* name, const char* mime, const unsigned char* data, int size), {
    var blob = new Blob([HEAPU8.slice(data, data + size)], {type: UTF8ToString(mime)});
    var url = URL.createObjectURL(blob);
    var link = document.createElement("a");
    link.href = url;
    link.download = UTF8ToString(name);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download has its own hold on the blob once it has started: the address is let go after it.
    setTimeout(function() { URL.revokeObjectURL(url); }, 0);
});

std::string TakeKeptText(int length) {
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    js_take_text(buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

} // namespace

bool PlatformLoadStoredText(const char* key, std::string& text, std::string& error) {
    int length = 0;
    const bool read = js_load_item(key, &length) != 0;
    (read ? text : error) = TakeKeptText(length);
    if (read) error.clear();
    return read;
}

bool PlatformStoreText(const char* key, const std::string& text, std::string& error) {
    int length = 0;
    if (js_store_item(key, text.c_str(), &length) != 0) return true;
    error = TakeKeptText(length);
    return false;
}

void PlatformOfferDownload(const std::string& fileName, const char* mimeType, const std::string& bytes) {
    js_download(fileName.c_str(), mimeType, reinterpret_cast<const unsigned char*>(bytes.data()),
                static_cast<int>(bytes.size()));
}

} // namespace game
