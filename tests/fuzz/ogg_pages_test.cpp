// The Ogg target's page walking and resealing against files the encoder writes and against libogg's own
// page reader: every page found, every checksum ours and libogg's alike, every rewritten page accepted.
#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/ogg_pages.h"
#include "support/programs.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using fuzz::OggPage;

// An Ogg Vorbis file of the signal, made by the outside encoder as the sound tests make theirs.
Bytes EncodedOgg(const std::string& name, int channels, int rate, double seconds, const std::string& signal) {
    const std::string wav = testsupport::OwnTempPath(name + ".wav");
    const std::string ogg = testsupport::OwnTempPath(name + ".ogg");
    const std::string sox = "-n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 '" +
                            wav + "' synth " + std::to_string(seconds) + " " + signal;
    EXPECT_EQ(testsupport::RunProgram("sox", sox).status, 0);
    EXPECT_EQ(testsupport::RunProgram("oggenc", "-Q -o '" + ogg + "' '" + wav + "'").status, 0);
    std::ifstream in(ogg, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(wav.c_str());
    std::remove(ogg.c_str());
    return bytes;
}

// Made once: a short mono tone (the headers fill the first pages) and two seconds of stereo noise
// (many audio pages, packets that run across pages).
const Bytes& MonoTone() {
    static const Bytes bytes = EncodedOgg("tone", 1, 22050, 0.5, "sine 440");
    return bytes;
}
const Bytes& StereoNoise() {
    static const Bytes bytes = EncodedOgg("noise", 2, 44100, 2.0, "pinknoise");
    return bytes;
}

// Packets of the sizes given, paged by libogg's own writer at about `fill` bytes a page. A page holds at
// most 255 segments: a longer packet runs on into the next page.
Bytes LiboggStream(const std::vector<int>& packetSizes, int fill) {
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    Bytes bytes;
    ogg_page page;
    auto takePages = [&] {
        while (ogg_stream_flush_fill(&stream, &page, fill) != 0) {
            bytes.insert(bytes.end(), page.header, page.header + page.header_len);
            bytes.insert(bytes.end(), page.body, page.body + page.body_len);
        }
    };
    for (std::size_t i = 0; i < packetSizes.size(); ++i) {
        std::vector<unsigned char> data(static_cast<std::size_t>(packetSizes[i]),
                                        static_cast<unsigned char>(i + 1));
        ogg_packet packet{};
        packet.packet = data.data();
        packet.bytes = packetSizes[i];
        packet.b_o_s = i == 0;
        packet.e_o_s = i + 1 == packetSizes.size();
        packet.packetno = static_cast<ogg_int64_t>(i);
        ogg_stream_packetin(&stream, &packet);
        takePages();
    }
    ogg_stream_clear(&stream);
    return bytes;
}

// Three packets, the middle one longer than a page holds.
const Bytes& LongPacket() {
    static const Bytes bytes = LiboggStream({30, 70000, 40}, 400);
    return bytes;
}

// What libogg's page reader makes of the bytes: the pages it returns, the stretches it skips as not a
// page (a bad checksum among them), and whether libogg's own checksum agrees with each page's.
struct Synced {
    std::vector<long> pageSizes;
    int skipped = 0;
    bool checksumsAgree = true;
};

Synced SyncPages(const Bytes& input) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(input.size()));
    if (!input.empty()) std::memcpy(buffer, input.data(), input.size());
    ogg_sync_wrote(&sync, static_cast<long>(input.size()));
    Synced synced;
    ogg_page page;
    for (int result; (result = ogg_sync_pageout(&sync, &page)) != 0;) {
        if (result < 0) {
            ++synced.skipped;
            continue;
        }
        synced.pageSizes.push_back(page.header_len + page.body_len);
        unsigned char stored[4];
        std::memcpy(stored, page.header + fuzz::kOggChecksumAt, 4);
        ogg_page_checksum_set(&page);
        if (std::memcmp(stored, page.header + fuzz::kOggChecksumAt, 4) != 0) synced.checksumsAgree = false;
    }
    ogg_sync_clear(&sync);
    return synced;
}

std::vector<long> PageSizes(const std::vector<OggPage>& pages) {
    std::vector<long> sizes;
    for (const OggPage& page : pages)
        sizes.push_back(static_cast<long>(page.Size()));
    return sizes;
}

// libogg takes every page of the input, and they are the pages the walker finds.
void ExpectAllPagesAccepted(const Bytes& input) {
    const Synced synced = SyncPages(input);
    EXPECT_EQ(synced.skipped, 0);
    EXPECT_TRUE(synced.checksumsAgree);
    EXPECT_EQ(synced.pageSizes, PageSizes(fuzz::FindOggPages(input.data(), input.size())));
}

TEST(OggPagesTest, CrcIsOggsDirectPolynomialFromZero) {
    const std::string check = "123456789";
    // The common check value of this polynomial, unreflected, from 0, before its final inversion.
    EXPECT_EQ(fuzz::OggCrc(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), ~0x765E7680u);
    EXPECT_EQ(fuzz::OggCrc(nullptr, 0), 0u);
}

TEST(OggPagesTest, EncodedFilesAreWholePagesWithTheirOwnChecksums) {
    for (const Bytes* file : {&MonoTone(), &StereoNoise()}) {
        ASSERT_GT(file->size(), 1000u);
        const std::vector<OggPage> pages = fuzz::FindOggPages(file->data(), file->size());
        ASSERT_GE(pages.size(), 3u);
        std::size_t next = 0;
        for (const OggPage& page : pages) {
            EXPECT_EQ(page.offset, next); // back to back, nothing skipped
            EXPECT_EQ(fuzz::OggStoredCrc(file->data(), page), fuzz::OggPageCrc(file->data(), page));
            next = page.offset + page.Size();
        }
        EXPECT_EQ(next, file->size());
        ExpectAllPagesAccepted(*file);
    }
}

TEST(OggPagesTest, PiecesFollowTheLacing) {
    const Bytes& file = LongPacket();
    bool sawContinued = false;
    for (const OggPage& page : fuzz::FindOggPages(file.data(), file.size())) {
        const std::vector<fuzz::OggPiece> pieces = fuzz::OggPieces(file.data(), page);
        std::size_t segments = 0, body = 0;
        for (const fuzz::OggPiece& piece : pieces) {
            EXPECT_EQ(piece.firstSegment, segments);
            EXPECT_EQ(piece.bodyOffset, body);
            segments += piece.segmentCount;
            body += piece.size;
            if (piece.continues) {
                EXPECT_EQ(piece.size % 255, 0u);
                EXPECT_EQ(&piece, &pieces.back());
                sawContinued = true;
            }
        }
        EXPECT_EQ(segments, page.segments);
        EXPECT_EQ(body, page.bodySize);
    }
    EXPECT_TRUE(sawContinued);
    ExpectAllPagesAccepted(file);
}

TEST(OggPagesTest, ChangedBodyWithoutResealIsRefusedByLibogg) {
    Bytes file = MonoTone();
    const std::vector<OggPage> pages = fuzz::FindOggPages(file.data(), file.size());
    const OggPage& last = pages.back();
    file[last.offset + last.HeaderSize()] ^= 0xFF;
    const Synced synced = SyncPages(file);
    EXPECT_GT(synced.skipped, 0);
    EXPECT_EQ(synced.pageSizes.size(), pages.size() - 1);
    fuzz::SealOggPages(file.data(), file.size());
    ExpectAllPagesAccepted(file);
}

struct PieceCase {
    const char* what;
    fuzz::ByteMutator mutate;
};

const PieceCase kPieceCases[] = {
    {"every byte inverted",
     [](std::uint8_t* bytes, std::size_t size, std::size_t) {
         for (std::size_t i = 0; i < size; ++i)
             bytes[i] = static_cast<std::uint8_t>(~bytes[i]);
         return size;
     }},
    {"grown by 600 bytes",
     [](std::uint8_t* bytes, std::size_t size, std::size_t maxSize) {
         const std::size_t grown = std::min(size + 600, maxSize);
         std::fill(bytes + size, bytes + grown, 0xA5);
         return grown;
     }},
    {"grown as far as allowed",
     [](std::uint8_t* bytes, std::size_t size, std::size_t maxSize) {
         std::fill(bytes + size, bytes + maxSize, 0x5A);
         return maxSize;
     }},
    {"cut to one byte",
     [](std::uint8_t*, std::size_t size, std::size_t) { return std::min<std::size_t>(size, 1); }},
    {"emptied", [](std::uint8_t*, std::size_t, std::size_t) { return std::size_t{0}; }},
};

TEST(OggPagesTest, MutatedPieceIsResealedAndAccepted) {
    for (const Bytes* file : {&MonoTone(), &StereoNoise(), &LongPacket()}) {
        const std::vector<OggPage> pages = fuzz::FindOggPages(file->data(), file->size());
        for (const PieceCase& piece : kPieceCases) {
            for (std::size_t p = 0; p < pages.size(); ++p) {
                const std::size_t pieces = fuzz::OggPieces(file->data(), pages[p]).size();
                ASSERT_GT(pieces, 0u);
                for (std::size_t index : {std::size_t{0}, pieces - 1}) {
                    SCOPED_TRACE(std::string(piece.what) + ", page " + std::to_string(p) + ", piece " +
                                 std::to_string(index));
                    Bytes input = *file;
                    const std::size_t maxSize = input.size() + 4096;
                    ASSERT_TRUE(fuzz::MutateOggPiece(input, maxSize, pages[p], index, piece.mutate));
                    EXPECT_LE(input.size(), maxSize);
                    ExpectAllPagesAccepted(input);
                    // Every byte before the page stays as it was.
                    EXPECT_TRUE(std::equal(file->begin(), file->begin() + static_cast<long>(pages[p].offset),
                                           input.begin()));
                }
            }
        }
    }
}

TEST(OggPagesTest, GrowthStopsAtTheInputLimitAndAtAFullSegmentTable) {
    const Bytes& file = StereoNoise();
    const std::vector<OggPage> pages = fuzz::FindOggPages(file.data(), file.size());
    const OggPage& audio = pages.back();
    const auto fill = kPieceCases[2].mutate;

    Bytes atLimit = file;
    ASSERT_TRUE(fuzz::MutateOggPiece(atLimit, file.size() + 10, audio, 0, fill));
    EXPECT_LE(atLimit.size(), file.size() + 10);
    ExpectAllPagesAccepted(atLimit);

    Bytes unbounded = file;
    ASSERT_TRUE(fuzz::MutateOggPiece(unbounded, file.size() + 200000, audio, 0, fill));
    const OggPage grown = fuzz::FindOggPages(unbounded.data(), unbounded.size()).back();
    EXPECT_EQ(grown.segments, fuzz::kOggMaxSegments);
    ExpectAllPagesAccepted(unbounded);

    Bytes noRoom = file;
    EXPECT_FALSE(fuzz::MutateOggPiece(noRoom, file.size() - 1, audio, 0, fill));
    EXPECT_FALSE(fuzz::MutateOggPiece(noRoom, file.size(), audio, 1000, fill));
    EXPECT_EQ(noRoom, file);
}

TEST(OggPagesTest, ChangedHeaderFieldsAreResealed) {
    Bytes file = StereoNoise();
    const std::vector<OggPage> pages = fuzz::FindOggPages(file.data(), file.size());
    const OggPage& page = pages[2];
    // The page number's bytes changed: libogg still takes the page (the order of pages is the decoder's
    // matter).
    fuzz::MutateOggFields(file, page, [](std::uint8_t* bytes, std::size_t size, std::size_t) {
        bytes[size - 1] ^= 0x40;
        return size;
    });
    EXPECT_EQ(file[page.offset + fuzz::kOggChecksumAt - 1],
              StereoNoise()[page.offset + fuzz::kOggChecksumAt - 1] ^ 0x40);
    ExpectAllPagesAccepted(file);
}

TEST(OggPagesTest, PageCutShortIsLeftAlone) {
    const Bytes& file = MonoTone();
    const OggPage first = fuzz::FindOggPages(file.data(), file.size()).front();
    for (std::size_t cut = 0; cut < first.Size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        // Exactly the bytes kept, on the heap, so that the sanitizer build sees any read past them.
        Bytes input(file.begin(), file.begin() + static_cast<long>(cut));
        EXPECT_FALSE(fuzz::OggPageAt(input.data(), input.size(), 0).has_value());
        EXPECT_TRUE(fuzz::FindOggPages(input.data(), input.size()).empty());
        EXPECT_EQ(fuzz::SealOggPages(input.data(), input.size()), 0u);
        EXPECT_TRUE(std::equal(input.begin(), input.end(), file.begin()));
    }
    // A cut inside the second page keeps the first and leaves the rest untouched.
    Bytes twoPages(file.begin(), file.begin() + static_cast<long>(first.Size() + 40));
    twoPages[first.Size() + 30] ^= 1; // bytes of the cut page that a reseal must not cover
    const Bytes before = twoPages;
    EXPECT_EQ(fuzz::SealOggPages(twoPages.data(), twoPages.size()), 1u);
    EXPECT_EQ(twoPages, before);
    EXPECT_FALSE(fuzz::OggPageAt(file.data(), file.size(), file.size()).has_value());
}

TEST(OggPagesTest, NoiseHoldsNoPage) {
    Bytes noise(5000);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<std::uint8_t>(i * 7 + 3);
    EXPECT_TRUE(fuzz::FindOggPages(noise.data(), noise.size()).empty());
    // A capture pattern alone, its header claiming more than there is.
    std::memcpy(noise.data() + 100, "OggS", 4);
    noise[100 + fuzz::kOggSegmentCountAt] = 255;
    EXPECT_TRUE(fuzz::FindOggPages(noise.data(), noise.size()).empty());
}

} // namespace
