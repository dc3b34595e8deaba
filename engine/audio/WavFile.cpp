/*
 * Decodes, measures and writes WAV data through libsndfile, with callbacks that take the place of
 * a file. The three readers share ReadWav and differ in the source they hand it, memory or an open
 * descriptor, and in whether samples are read. Each call keeps its source on the stack until
 * sf_close has run, so calls share no state. A failed read gives nullopt and a reason, a failed
 * write an empty vector.
 */
#include "engine/audio/WavFile.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// libsndfile reads and writes through these callbacks: the sounds are bytes
// in memory (the data folder's loader already has them), not files.
struct Memory {
    // A non-null bytes means writing and takes precedence in size() and data(); otherwise source
    // is read.
    std::vector<unsigned char>* bytes = nullptr;  // written
    std::span<const unsigned char> source;         // read
    sf_count_t pos = 0;

    sf_count_t size() const { return static_cast<sf_count_t>(bytes ? bytes->size() : source.size()); }
    const unsigned char* data() const { return bytes ? bytes->data() : source.data(); }
};

Memory& Of(void* user) { return *static_cast<Memory*>(user); }

SF_VIRTUAL_IO MemoryIo() {
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* u) { return Of(u).size(); };
    io.seek = [](sf_count_t offset, int whence, void* u) {
        auto& m = Of(u);
        sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m.pos : m.size();
        // A reader stays within the data: seeking to 120 in 100 bytes gives 100. A writer may go
        // past the end, and the next write fills the gap with zeros.
        m.pos = std::clamp<sf_count_t>(base + offset, 0, m.bytes ? base + offset : m.size());
        return m.pos;
    };
    io.read = [](void* out, sf_count_t count, void* u) {
        auto& m = Of(u);
        // Near the end only what is left is given: 32 bytes asked for at position 90 of 100 give
        // 10, and at the end 0.
        sf_count_t n = std::clamp<sf_count_t>(m.size() - m.pos, 0, count);
        if (n > 0) std::memcpy(out, m.data() + m.pos, static_cast<std::size_t>(n));
        m.pos += n;
        return n;
    };
    io.write = [](const void* in, sf_count_t count, void* u) {
        auto& m = Of(u);
        // Grows only when the write passes the end, since libsndfile also goes back to fill in
        // sizes in the header, over bytes already there.
        if (static_cast<sf_count_t>(m.bytes->size()) < m.pos + count) m.bytes->resize(static_cast<std::size_t>(m.pos + count));
        std::memcpy(m.bytes->data() + m.pos, in, static_cast<std::size_t>(count));
        m.pos += count;
        return count;
    };
    io.tell = [](void* u) { return Of(u).pos; };
    return io;
}

// A file read in place: libsndfile asks only for the bytes it looks at.
struct OpenFile {
    // Borrowed: nothing here closes it.
    int fd = -1;
    sf_count_t size = 0, pos = 0;
};

OpenFile& FileOf(void* user) { return *static_cast<OpenFile*>(user); }

SF_VIRTUAL_IO FileIo() {
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* u) { return FileOf(u).size; };
    io.seek = [](sf_count_t offset, int whence, void* u) {
        auto& f = FileOf(u);
        sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f.pos : f.size;
        f.pos = std::clamp<sf_count_t>(base + offset, 0, f.size);
        return f.pos;
    };
    io.read = [](void* out, sf_count_t count, void* u) {
        auto& f = FileOf(u);
        sf_count_t want = std::clamp<sf_count_t>(f.size - f.pos, 0, count), n = 0;
        while (n < want) {
            // pread leaves the descriptor's own offset alone, so pos is the one position that
            // counts. It may give less than asked, hence the loop; an interrupted call is
            // repeated, while an error or the end of the file leaves a short count.
            const ssize_t got = ::pread(f.fd, static_cast<char*>(out) + n, static_cast<std::size_t>(want - n), f.pos + n);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            n += got;
        }
        f.pos += n;
        return n;
    };
    io.write = [](const void*, sf_count_t, void*) { return sf_count_t{0}; };
    io.tell = [](void* u) { return FileOf(u).pos; };
    return io;
}

std::int16_t FromFloat(float v) {
    // clamp would let this value through, and lround has no specified result for it, so it becomes
    // silence.
    if (!(v == v)) v = 0;  // NaN
    v = std::clamp(v, -1.0f, 1.0f);
    // 0.5 gives 16384, halves being rounded away from zero, and -1 gives -32767.
    return static_cast<std::int16_t>(std::lround(v * 32767.0f));
}

std::optional<AudioClip> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

std::optional<AudioClip> ReadWav(SF_VIRTUAL_IO io, void* source, std::string* error, bool samples) {
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, source);
    // There is no handle to ask, so the null one gives the reason the open failed.
    if (!file) return Fail(error, sf_strerror(nullptr));
    const int major = info.format & SF_FORMAT_TYPEMASK, minor = info.format & SF_FORMAT_SUBMASK;
    const bool pcm = minor == SF_FORMAT_PCM_U8 || minor == SF_FORMAT_PCM_16 || minor == SF_FORMAT_PCM_24 ||
                     minor == SF_FORMAT_PCM_32 || minor == SF_FORMAT_FLOAT;
    std::optional<AudioClip> clip;
    if ((major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) || !pcm) {
        // Called for its message alone: clip stays empty and control goes on to sf_close.
        Fail(error, "unsupported sample format (16-bit PCM is the usual one)");
    } else if (info.channels < 1 || info.channels > 8 || info.samplerate < 1 || info.samplerate > 384000) {
        Fail(error, "channel count or sample rate out of range");
    } else {
        clip.emplace();
        clip->sampleRate = info.samplerate;
        clip->channels = info.channels;
        if (!samples) {
            // For a length alone the frame count is carried here, and samples stays empty.
            clip->silentFrames = static_cast<std::size_t>(std::max<sf_count_t>(info.frames, 0));
            sf_close(file);
            return clip;
        }
        // The vector counts single samples but the readf calls count frames: 1000 stereo frames
        // are 2000 samples.
        const auto count = static_cast<std::size_t>(info.frames * info.channels);
        clip->samples.resize(count);
        sf_count_t got = 0;
        if (minor == SF_FORMAT_FLOAT) {
            // Full scale is 32767 both ways; beyond it is clipped, not wrapped.
            std::vector<float> floats(count);
            got = sf_readf_float(file, floats.data(), info.frames);
            std::transform(floats.begin(), floats.end(), clip->samples.begin(), FromFloat);
        } else {
            // libsndfile brings the other widths (8, 24 and 32 bits) to 16 bits itself.
            got = sf_readf_short(file, clip->samples.data(), info.frames);
        }
        // Fewer frames may be read than the header promises; the rest is cut off rather than left
        // as silence.
        clip->samples.resize(static_cast<std::size_t>(got * info.channels));
    }
    sf_close(file);
    return clip;
}

}  // namespace

std::optional<AudioClip> DecodeWav(std::span<const unsigned char> bytes, std::string* error) {
    Memory memory{nullptr, bytes, 0};
    return ReadWav(MemoryIo(), &memory, error, true);
}

std::optional<AudioClip> ReadWavLength(std::span<const unsigned char> bytes, std::string* error) {
    Memory memory{nullptr, bytes, 0};
    return ReadWav(MemoryIo(), &memory, error, false);
}

// Reads from the descriptor's first byte wherever its offset stands, and takes size as the end of
// the data.
std::optional<AudioClip> ReadWavLengthOfFile(int fd, std::size_t size, std::string* error) {
    OpenFile file{fd, static_cast<sf_count_t>(size), 0};
    return ReadWav(FileIo(), &file, error, false);
}

std::vector<unsigned char> EncodeWav(const AudioClip& clip) {
    std::vector<unsigned char> out;
    Memory memory{&out, {}, 0};
    SF_VIRTUAL_IO io = MemoryIo();
    SF_INFO info{};
    info.samplerate = clip.sampleRate;
    info.channels = clip.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (!file) return {};
    // Written in whole frames: of 2001 stereo samples 1000 frames are written and the odd sample
    // is left out.
    sf_writef_short(file, clip.samples.data(), static_cast<sf_count_t>(clip.samples.size() / clip.channels));
    // Has to come before the return, as closing finishes the header in out.
    sf_close(file);
    return out;
}

}  // namespace engine
