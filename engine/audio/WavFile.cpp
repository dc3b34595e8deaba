#include "engine/audio/WavFile.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {

std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

std::int16_t FromFloat(float v) {
    if (!(v == v)) v = 0;  // NaN
    v = v < -1 ? -1 : (v > 1 ? 1 : v);
    return static_cast<std::int16_t>(std::lround(v * 32767.0f));
}

}  // namespace

std::optional<AudioClip> DecodeWav(const std::vector<unsigned char>& b, std::string* error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        Fail(error, "not a RIFF/WAVE file");
        return std::nullopt;
    }
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::uint32_t size = U32(&b[pos + 4]);
        const unsigned char* body = &b[pos + 8];
        std::size_t avail = b.size() - (pos + 8);
        if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) {
                Fail(error, "the format chunk is too short");
                return std::nullopt;
            }
            format = U16(body);
            channels = U16(body + 2);
            rate = U32(body + 4);
            bits = U16(body + 14);
            if (format == 0xFFFE && size >= 40 && avail >= 40) format = U16(body + 24);  // extensible: the sub-format
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            data = body;
            dataSize = size < avail ? size : avail;  // a truncated file keeps what it has
        }
        std::size_t next = pos + 8 + static_cast<std::size_t>(size) + (size & 1);
        if (next <= pos) break;
        pos = next;
    }
    if (!format) {
        Fail(error, "no format chunk");
        return std::nullopt;
    }
    if (!data) {
        Fail(error, "no data chunk");
        return std::nullopt;
    }
    if (channels < 1 || channels > 8 || rate < 1 || rate > 384000) {
        Fail(error, "channel count or sample rate out of range");
        return std::nullopt;
    }
    const bool isFloat = format == 3;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !(isFloat && bits == 32)) {
        Fail(error, "unsupported sample format (16-bit PCM is the usual one)");
        return std::nullopt;
    }
    const std::size_t bytesPer = static_cast<std::size_t>(bits / 8);
    const std::size_t count = dataSize / (bytesPer * channels) * channels;
    AudioClip clip;
    clip.sampleRate = static_cast<int>(rate);
    clip.channels = channels;
    clip.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* s = data + i * bytesPer;
        std::int16_t v = 0;
        if (isFloat) {
            float f;
            std::uint32_t u = U32(s);
            std::memcpy(&f, &u, 4);
            v = FromFloat(f);
        } else if (bits == 8) {
            v = static_cast<std::int16_t>((static_cast<int>(s[0]) - 128) << 8);
        } else if (bits == 16) {
            v = static_cast<std::int16_t>(U16(s));
        } else if (bits == 24) {
            v = static_cast<std::int16_t>(s[1] | (s[2] << 8));
        } else {
            v = static_cast<std::int16_t>(s[2] | (s[3] << 8));
        }
        clip.samples[i] = v;
    }
    return clip;
}

std::vector<unsigned char> EncodeWav(const AudioClip& clip) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<unsigned char> out;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i]));
    };
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(static_cast<std::uint16_t>(clip.channels));
    put32(static_cast<std::uint32_t>(clip.sampleRate));
    put32(static_cast<std::uint32_t>(clip.sampleRate * clip.channels * 2));
    put16(static_cast<std::uint16_t>(clip.channels * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    for (std::int16_t s : clip.samples) put16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace engine
