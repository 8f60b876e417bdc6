// Writes the game's menu sound: a soft two-note chime, 16-bit mono PCM at 44100 Hz.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <vector>

namespace {

// At 0.32 s the sound holds 14112 samples.
constexpr int SampleRate = 44100;
constexpr double Length = 0.32;

// start is in seconds from the sound's beginning, frequency in hertz, loudness a plain amplitude
// factor.
struct Note {
    double start;
    double frequency;
    double loudness;
};

// A bell-like tone: a few soft partials over an exponential decay with a gentle onset.
double NoteSample(const Note& note, double t) {
    const double local = t - note.start;
    // A note is silent before its start, so the second note only sounds from 0.085 s on.
    if (local < 0) return 0;
    constexpr double attack = 0.006;
    // A raised-cosine onset climbs from 0 to 1 over 6 ms, avoiding a click; at 3 ms it stands at
    // 0.5.
    const double onset = local < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * local / attack) : 1.0;
    // The envelope falls as e^(-11 t); 0.1 s after the start it is about 0.33.
    const double decay = std::exp(-local * 11.0);
    const double w = 2 * std::numbers::pi * note.frequency * local;
    // The second partial fades faster (e^(-14 t)) than the tone as a whole, the third stays faint.
    const double tone =
        std::sin(w) + 0.28 * std::sin(2 * w) * std::exp(-local * 14.0) + 0.08 * std::sin(3 * w);
    return note.loudness * onset * decay * tone;
}

// Writes the lowest byte first, the byte order WAV fields use.
void PutLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::vector<char> MakeWave() {
    const Note notes[] = {{0.0, 784.0, 0.36}, {0.085, 1046.5, 0.30}};
    // 44100 * 0.32 gives 14112 samples of 2 bytes each.
    const int count = static_cast<int>(SampleRate * Length);
    std::vector<char> samples;
    samples.reserve(static_cast<std::size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        double value = 0;
        for (const Note& note : notes)
            value += NoteSample(note, t);
        // The last 30 ms fade to silence so the sound never ends on a click.
        const double left = Length - t;
        // A raised-cosine fade over the last 30 ms; 15 ms before the end the factor is 0.5.
        if (left < 0.03) value *= 0.5 - 0.5 * std::cos(std::numbers::pi * left / 0.03);
        // Clamping to [-1, 1] before scaling keeps the value inside 16-bit range; the cast to
        // uint16 keeps the two's-complement bits for writing.
        const auto pcm = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
        PutLittleEndian(samples, static_cast<std::uint16_t>(pcm), 2);
    }

    std::vector<char> file;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size());
    file.insert(file.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts the bytes after this field: "WAVE", the 24-byte fmt chunk, the 8-byte
    // data header and the samples.
    PutLittleEndian(file, 36 + dataBytes, 4);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // fmt chunk: 16 bytes long, format 1 (PCM), 1 channel, the sample rate, 88200 bytes per
    // second, 2-byte blocks, 16 bits per sample.
    PutLittleEndian(file, 16, 4);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, SampleRate, 4);
    PutLittleEndian(file, SampleRate * 2, 4);
    PutLittleEndian(file, 2, 2);
    PutLittleEndian(file, 16, 2);
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    PutLittleEndian(file, dataBytes, 4);
    file.insert(file.end(), samples.begin(), samples.end());
    return file;
}

} // namespace

// Exits with 2 without an output path; a failed write is caught only after close.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: trinka-makesound OUTPUT.wav\n";
        return 2;
    }
    const std::vector<char> wave = MakeWave();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(wave.data(), static_cast<std::streamsize>(wave.size()));
    out.close();
    if (!out) {
        std::cerr << "trinka-makesound: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
