// Ogg pages inside a fuzz input: walking them, their checksum, rewriting one piece of a page.
#include "ogg_pages.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace fuzz {

namespace {

// Reads the framing of Ogg pages in a byte buffer and edits one page so that its lengths and
// checksum agree again. OggPageAt validates a page against the buffer's end and the other
// functions trust the OggPage it yields, so a page must be used with the bytes it was read from.
// MutateOggPiece splits the page into pieces, sizes the room for one, lets the mutator work on a
// copy, then rebuilds the page and swaps it in. That can change the page's length, after which
// OggPage values for it and for later pages are stale.
constexpr std::uint32_t kOggPolynomial = 0x04c11db7;

// Each entry is the effect of one byte shifted out of the register's top, so OggCrc can take a
// byte a step. Entry 1 shifts seven times to 0x80000000 and the eighth step leaves the polynomial
// itself.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ kOggPolynomial : r << 1;
        table[i] = r;
    }
    return table;
}

// Segments a piece of `size` bytes takes: runs of 255, then the entry below 255 that ends the packet
// unless the packet goes on in the next page.
std::size_t SegmentsFor(std::size_t size, bool continues) {
    // A finished packet of 510 bytes takes three entries, 255, 255 and 0: without the 0 it would
    // run on into the next page. A continuing piece of 510 takes two.
    return continues ? size / kOggMaxLacing : size / kOggMaxLacing + 1;
}

void AppendLacing(std::vector<std::uint8_t>& table, std::size_t size, bool continues) {
    table.insert(table.end(), size / kOggMaxLacing, static_cast<std::uint8_t>(kOggMaxLacing));
    if (!continues) table.push_back(static_cast<std::uint8_t>(size % kOggMaxLacing));
}

// The largest piece, at most `wanted`, whose bytes and segment entries fit in `budget` bytes.
std::size_t FitPiece(std::size_t wanted, std::size_t budget, bool continues) {
    std::size_t size = wanted;
    // A continuing piece has no entry below 255 to hold a remainder, so 600 is cut to 510.
    if (continues) size -= size % kOggMaxLacing;
    // Shrinking also frees entries: a finished packet of 600 with a budget of 600 stops at 597
    // bytes plus 3 entries. Size 0 is returned without being checked against the budget.
    while (size > 0 && size + SegmentsFor(size, continues) > budget) {
        size -= continues ? kOggMaxLacing : 1;
    }
    return size;
}

// The page again with the piece's bytes replaced by `size` new ones: its count of segments, its segment
// table and its body follow; the checksum is left for the caller.
std::vector<std::uint8_t> PageWithPiece(const std::uint8_t* pageStart, const OggPage& page,
                                        const OggPiece& piece, const std::uint8_t* bytes, std::size_t size) {
    const std::uint8_t* table = pageStart + kOggFixedHeader;
    const std::uint8_t* body = pageStart + page.HeaderSize();
    std::vector<std::uint8_t> lacing(table, table + piece.firstSegment);
    AppendLacing(lacing, size, piece.continues);
    lacing.insert(lacing.end(), table + piece.firstSegment + piece.segmentCount, table + page.segments);

    std::vector<std::uint8_t> rewritten(pageStart, pageStart + kOggFixedHeader);
    // The count fits its byte because MutateOggPiece limits the piece to the entries the table has
    // free.
    rewritten[kOggSegmentCountAt] = static_cast<std::uint8_t>(lacing.size());
    rewritten.insert(rewritten.end(), lacing.begin(), lacing.end());
    rewritten.insert(rewritten.end(), body, body + piece.bodyOffset);
    rewritten.insert(rewritten.end(), bytes, bytes + size);
    rewritten.insert(rewritten.end(), body + piece.bodyOffset + piece.size, body + page.bodySize);
    return rewritten;
}

// Puts the rewritten page where the page was and seals it.
void ReplacePage(std::vector<std::uint8_t>& input, const OggPage& page,
                 const std::vector<std::uint8_t>& rewritten) {
    const auto begin = input.begin() + static_cast<std::ptrdiff_t>(page.offset);
    input.erase(begin, begin + static_cast<std::ptrdiff_t>(page.Size()));
    // The position is worked out again because the erase invalidated `begin`.
    input.insert(input.begin() + static_cast<std::ptrdiff_t>(page.offset), rewritten.begin(),
                 rewritten.end());
    // The old OggPage still holds the former segment count and body size, so the page is read
    // afresh before sealing.
    const std::optional<OggPage> placed = OggPageAt(input.data(), input.size(), page.offset);
    if (placed) SealOggPage(input.data(), *placed);
}

} // namespace

// Passing an earlier result as `crc` continues it, which lets OggPageCrc join separate stretches.
// With size 0 `bytes` is not read and may be null.
std::uint32_t OggCrc(const std::uint8_t* bytes, std::size_t size, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[i]) & 0xFF];
    return crc;
}

std::uint32_t OggPageCrc(const std::uint8_t* input, const OggPage& page) {
    const std::uint8_t* start = input + page.offset;
    const std::uint8_t zeros[4] = {0, 0, 0, 0};
    std::uint32_t crc = OggCrc(start, kOggChecksumAt);
    crc = OggCrc(zeros, sizeof zeros, crc);
    const std::size_t after = kOggChecksumAt + sizeof zeros;
    return OggCrc(start + after, page.Size() - after, crc);
}

std::uint32_t OggStoredCrc(const std::uint8_t* input, const OggPage& page) {
    const std::uint8_t* field = input + page.offset + kOggChecksumAt;
    return static_cast<std::uint32_t>(field[0]) | static_cast<std::uint32_t>(field[1]) << 8 |
           static_cast<std::uint32_t>(field[2]) << 16 | static_cast<std::uint32_t>(field[3]) << 24;
}

// The checksum counts its own field as zeros, so sealing a page twice gives the same bytes.
void SealOggPage(std::uint8_t* input, const OggPage& page) {
    const std::uint32_t crc = OggPageCrc(input, page);
    std::uint8_t* field = input + page.offset + kOggChecksumAt;
    for (int i = 0; i < 4; ++i)
        field[i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

std::optional<OggPage> OggPageAt(const std::uint8_t* input, std::size_t size, std::size_t offset) {
    // The first test keeps `size - offset` from wrapping. Each later length check likewise comes
    // before the reads that depend on it: the segment table is summed only once it is known to lie
    // inside the input.
    if (offset > size || size - offset < kOggFixedHeader) return std::nullopt;
    const std::uint8_t* start = input + offset;
    if (std::memcmp(start, "OggS", 4) != 0) return std::nullopt;
    OggPage page;
    page.offset = offset;
    page.segments = start[kOggSegmentCountAt];
    if (size - offset < page.HeaderSize()) return std::nullopt;
    for (std::size_t i = 0; i < page.segments; ++i)
        page.bodySize += start[kOggFixedHeader + i];
    if (size - offset < page.Size()) return std::nullopt;
    return page;
}

std::vector<OggPage> FindOggPages(const std::uint8_t* input, std::size_t size) {
    std::vector<OggPage> pages;
    std::size_t offset = 0;
    // Only whole pages are skipped, so `offset` never passes `size` and the subtraction cannot
    // wrap. Checksums play no part in what counts as a page.
    while (size - offset >= kOggFixedHeader) {
        const std::optional<OggPage> page = OggPageAt(input, size, offset);
        if (page) {
            pages.push_back(*page);
            offset += page->Size();
        } else {
            ++offset;
        }
    }
    return pages;
}

std::size_t SealOggPages(std::uint8_t* input, std::size_t size) {
    const std::vector<OggPage> pages = FindOggPages(input, size);
    for (const OggPage& page : pages)
        SealOggPage(input, page);
    return pages.size();
}

// A table of 255, 255, 90, 0, 255 gives three pieces: 600 bytes, an empty packet, and 255 bytes
// that continue. A page without segments gives none.
std::vector<OggPiece> OggPieces(const std::uint8_t* input, const OggPage& page) {
    const std::uint8_t* table = input + page.offset + kOggFixedHeader;
    std::vector<OggPiece> pieces;
    OggPiece piece;
    std::size_t bodyOffset = 0;
    for (std::size_t i = 0; i < page.segments; ++i) {
        // A count of zero means no piece is open, so this entry starts one.
        if (piece.segmentCount == 0) {
            piece.firstSegment = i;
            piece.bodyOffset = bodyOffset;
        }
        ++piece.segmentCount;
        piece.size += table[i];
        bodyOffset += table[i];
        if (table[i] < kOggMaxLacing) {
            pieces.push_back(piece);
            piece = OggPiece();
        }
    }
    if (piece.segmentCount != 0) {
        piece.continues = true;
        pieces.push_back(piece);
    }
    return pieces;
}

bool MutateOggPiece(std::vector<std::uint8_t>& input, std::size_t maxSize, const OggPage& page,
                    std::size_t pieceIndex, const ByteMutator& mutate) {
    const std::vector<OggPiece> pieces = OggPieces(input.data(), page);
    // Refusing an input already over the limit also keeps the budget below from wrapping.
    if (pieceIndex >= pieces.size() || maxSize < input.size()) return false;
    const OggPiece& piece = pieces[pieceIndex];
    // Room for the piece and its entries: what it holds now and what the input may still grow by.
    const std::size_t budget = maxSize - input.size() + piece.size + piece.segmentCount;
    const std::size_t freeSegments = kOggMaxSegments - (page.segments - piece.segmentCount);
    // One byte less for a finished packet, since a multiple of 255 needs an extra 0 entry: one
    // free segment holds 254 bytes, not 255.
    const std::size_t tableRoom = freeSegments * kOggMaxLacing - (piece.continues ? 0 : 1);
    const std::size_t largest = std::min(FitPiece(tableRoom, budget, piece.continues), budget);
    // Happens for an empty packet when the input has no room to grow.
    if (largest == 0) return false;

    const std::uint8_t* body = input.data() + page.offset + page.HeaderSize();
    std::vector<std::uint8_t> bytes(std::max(largest, piece.size));
    std::copy(body + piece.bodyOffset, body + piece.bodyOffset + piece.size, bytes.begin());
    const std::size_t mutated = std::min(mutate(bytes.data(), piece.size, largest), largest);
    // A finished packet already fits here; a continuing piece is rounded down to a multiple of
    // 255, and at 0 it vanishes from the table.
    const std::size_t kept = FitPiece(mutated, budget, piece.continues);
    // The new page is built in its own vector first, as it copies from the input that ReplacePage
    // then erases and moves.
    ReplacePage(input, page, PageWithPiece(input.data() + page.offset, page, piece, bytes.data(), kept));
    return true;
}

// The capture pattern and segment count lie outside the 18 bytes handed over, so `page` still
// describes the page when it is sealed. If the mutator returns fewer bytes, the remaining fields
// keep their old values.
void MutateOggFields(std::vector<std::uint8_t>& input, const OggPage& page, const ByteMutator& mutate) {
    std::uint8_t* fields = input.data() + page.offset + kOggFieldsAt;
    std::array<std::uint8_t, kOggFieldsSize> copy{};
    std::copy(fields, fields + kOggFieldsSize, copy.begin());
    const std::size_t changed = std::min(mutate(copy.data(), copy.size(), copy.size()), copy.size());
    std::copy(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(changed), fields);
    SealOggPage(input.data(), page);
}

} // namespace fuzz
