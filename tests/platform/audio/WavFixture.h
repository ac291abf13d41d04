/*
 * Builds little-endian WAV bytes in memory from a description whose defaults give a valid stereo
 * file, so a test changes just the field it wants to break. The fixture then puts those bytes, or
 * any others, on disk and hands back the path.
 */
#pragma once
// Small WAV files for the audio tests: MakeWav builds the bytes of one, WavFile writes them to
// temporary files removed after the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

inline void PutU16(std::string& s, std::uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

inline void PutU32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The header fields are written unchecked and apart from the samples, which take two bytes each
// even when bits says 8.
struct WavShape {
    std::uint16_t format = 1;
    std::uint16_t channels = 2;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::vector<std::int16_t> samples = {0, 16384, -32768, 32767};
    bool truncateData = false;
};

inline std::string MakeWav(const WavShape& w)
{
    std::string fmt;
    PutU16(fmt, w.format);
    PutU16(fmt, w.channels);
    PutU32(fmt, w.rate);
    PutU32(fmt, w.rate * w.channels * w.bits / 8);
    PutU16(fmt, static_cast<std::uint16_t>(w.channels * w.bits / 8));
    PutU16(fmt, w.bits);
    std::string data;
    for (std::int16_t v : w.samples)
        PutU16(data, static_cast<std::uint16_t>(v));
    std::string body = "WAVE";
    body += "fmt ";
    PutU32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    body += "data";
    // A truncated file claims 100 bytes more than follow: the default 8 bytes of samples are
    // announced as 108.
    PutU32(body, static_cast<std::uint32_t>(data.size() + (w.truncateData ? 100 : 0)));
    body += data;
    std::string file = "RIFF";
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

class WavFile : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& bytes)
    {
        // Process id, test name and counter keep apart the files of parallel runs, different tests
        // and repeated writes. Call this while a test runs, as current_test_info() is null
        // otherwise.
        const auto path = std::filesystem::temp_directory_path() /
                          ("tiltrider-wav-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                           std::to_string(m_written++) + ".wav");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        m_paths.push_back(path);
        return path;
    }
    ~WavFile() override
    {
        for (const auto& p : m_paths)
            std::filesystem::remove(p);
    }

private:
    std::vector<std::filesystem::path> m_paths;
    int m_written = 0;
};
