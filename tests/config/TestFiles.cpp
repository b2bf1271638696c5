// Scratch folders and whole-file reads and writes for the tests that touch real files.
#include "TestFiles.h"

#include "ExecutablePath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
{
    // Test programs may run side by side: a random name per folder keeps them apart, and
    // create_directory failing on an existing name makes a clash impossible.
    static std::random_device source;
    for (;;) {
        const fs::path folder = fs::temp_directory_path() / ("pellrow-test-" + std::to_string(source()));
        if (fs::create_directory(folder)) {
            m_path = folder.string();
            return;
        }
    }
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string ScratchFolder::PathOf(const std::string& name) const { return m_path + kPathSeparator + name; }

std::vector<std::uint8_t> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) { return fs::exists(path); }

void MakeFolder(const std::string& path) { fs::create_directories(path); }

std::string PreparedFolder(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') return {};
    std::string path = value;
#ifdef _WIN32
    // Wine shows the Linux root as drive Z:.
    for (char& character : path)
        if (character == '/') character = '\\';
    path = "Z:" + path;
#endif
    return path;
}
