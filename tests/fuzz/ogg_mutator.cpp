// The Ogg target's mutator (libFuzzer builds only): changes land inside one page, whose segment table
// and checksum are rewritten to match, so the stream reader takes the page and the Vorbis decoder sees
// the change. An input without a whole page gets libFuzzer's own mutation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "ogg_pages.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// Out of 16 mutations of an input with pages: one leaves the checksums as libFuzzer's change makes them
// (the reader's resync stays covered), one changes anything and reseals every page, two change a page's
// header fields, the rest one piece of a page's body.
enum class Kind { Raw, Resealed, Fields, Piece };

Kind PickKind(std::minstd_rand& random) {
    const unsigned roll = static_cast<unsigned>(random() % 16);
    if (roll == 0) return Kind::Raw;
    if (roll == 1) return Kind::Resealed;
    if (roll < 4) return Kind::Fields;
    return Kind::Piece;
}

// A piece of some page: where a body mutation lands. Every packet counts alike, so the many audio packets
// are chosen far more often than the three headers that open the stream.
struct PieceOfPage {
    std::size_t page = 0;
    std::size_t piece = 0;
};

std::vector<PieceOfPage> EveryPiece(const std::uint8_t* data, const std::vector<fuzz::OggPage>& pages) {
    std::vector<PieceOfPage> all;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const std::size_t pieces = fuzz::OggPieces(data, pages[page]).size();
        for (std::size_t piece = 0; piece < pieces; ++piece)
            all.push_back({page, piece});
    }
    return all;
}

std::size_t CopyBack(const std::vector<std::uint8_t>& input, std::uint8_t* data) {
    std::copy(input.begin(), input.end(), data);
    return input.size();
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    const std::vector<fuzz::OggPage> pages = fuzz::FindOggPages(data, size);
    if (pages.empty()) return LLVMFuzzerMutate(data, size, maxSize);
    std::minstd_rand random(seed);
    const Kind kind = PickKind(random);
    switch (kind) {
    case Kind::Raw:
        return LLVMFuzzerMutate(data, size, maxSize);
    case Kind::Resealed: {
        const std::size_t mutated = LLVMFuzzerMutate(data, size, maxSize);
        fuzz::SealOggPages(data, mutated);
        return mutated;
    }
    case Kind::Fields:
    case Kind::Piece:
        break;
    }
    std::vector<std::uint8_t> input(data, data + size);
    const std::vector<PieceOfPage> pieces = EveryPiece(data, pages);
    if (kind == Kind::Piece && !pieces.empty()) {
        const PieceOfPage& chosen = pieces[random() % pieces.size()];
        if (fuzz::MutateOggPiece(input, maxSize, pages[chosen.page], chosen.piece, LLVMFuzzerMutate)) {
            return CopyBack(input, data);
        }
    }
    fuzz::MutateOggFields(input, pages[random() % pages.size()], LLVMFuzzerMutate);
    return CopyBack(input, data);
}
