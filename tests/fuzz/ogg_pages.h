// Ogg pages inside a fuzz input: finding them, their checksum, and rewriting one so that the decoder
// still takes it. The Ogg target's mutator changes bytes inside a page and reseals it, so that its
// inputs get past the page checks into the Vorbis decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace fuzz {

// The fixed part of a page header: "OggS", version, type, granule position, serial number, page
// number, checksum and the count of segment-table entries.
constexpr std::size_t kOggFixedHeader = 27;
constexpr std::size_t kOggChecksumAt = 22;
constexpr std::size_t kOggSegmentCountAt = 26;
// Bytes from the version to the page number: the header fields a mutation may change.
constexpr std::size_t kOggFieldsAt = 4;
constexpr std::size_t kOggFieldsSize = kOggChecksumAt - kOggFieldsAt;
constexpr std::size_t kOggMaxSegments = 255;
constexpr std::size_t kOggMaxLacing = 255;

// One whole page of an input: header, segment table and body all lie inside it.
struct OggPage {
    std::size_t offset = 0;   // where "OggS" begins
    std::size_t segments = 0; // entries of the segment table
    std::size_t bodySize = 0; // the sum of the entries
    std::size_t HeaderSize() const { return kOggFixedHeader + segments; }
    std::size_t Size() const { return HeaderSize() + bodySize; }
};

// A run of segments ending in an entry below 255 (a packet, or its end) or at the table's end with 255
// (a packet that goes on in the next page).
struct OggPiece {
    std::size_t firstSegment = 0;
    std::size_t segmentCount = 0;
    std::size_t bodyOffset = 0; // from the start of the page's body
    std::size_t size = 0;
    bool continues = false; // ends the table with 255: its size stays a multiple of 255
};

// Ogg's CRC-32 over the bytes: polynomial 0x04c11db7, most significant bit first, starting from 0,
// nothing added at the end.
std::uint32_t OggCrc(const std::uint8_t* bytes, std::size_t size, std::uint32_t crc = 0);
// The checksum the page should carry: its CRC with the checksum field read as zeros.
std::uint32_t OggPageCrc(const std::uint8_t* input, const OggPage& page);
// The checksum the page carries (little-endian).
std::uint32_t OggStoredCrc(const std::uint8_t* input, const OggPage& page);
void SealOggPage(std::uint8_t* input, const OggPage& page);

// The page that starts at `offset` when all of it lies within `size` bytes; nothing otherwise.
std::optional<OggPage> OggPageAt(const std::uint8_t* input, std::size_t size, std::size_t offset);
// Every whole page, found by its capture pattern, in order; a page's bytes are skipped once found.
std::vector<OggPage> FindOggPages(const std::uint8_t* input, std::size_t size);
// Recomputes the checksum of every whole page; the count sealed.
std::size_t SealOggPages(std::uint8_t* input, std::size_t size);

std::vector<OggPiece> OggPieces(const std::uint8_t* input, const OggPage& page);

// Changes bytes[0, size) in place, to at most maxSize bytes; the new size (libFuzzer's LLVMFuzzerMutate).
using ByteMutator = std::function<std::size_t(std::uint8_t* bytes, std::size_t size, std::size_t maxSize)>;

// Gives one piece of the page to the mutator, writes the segment entries its new size needs and
// reseals the page. The input stays within maxSize bytes. False, and the input unchanged, when the
// piece cannot change (a page without room in its table for the growth, a piece that does not exist).
bool MutateOggPiece(std::vector<std::uint8_t>& input, std::size_t maxSize, const OggPage& page,
                    std::size_t pieceIndex, const ByteMutator& mutate);
// Gives the header fields from the version to the page number to the mutator (their size fixed), then
// reseals the page.
void MutateOggFields(std::vector<std::uint8_t>& input, const OggPage& page, const ByteMutator& mutate);

} // namespace fuzz
