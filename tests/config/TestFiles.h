// Scratch folders for tests that touch real files, in the form this build's system expects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // A path inside the folder, with this system's separator.
    std::string PathOf(const std::string& name) const;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool FileExists(const std::string& path);
void MakeFolder(const std::string& path);

// A folder the test run prepared on a special mount (read-only, or full), named by an
// environment variable holding a Linux path; empty when the run has none.
std::string PreparedFolder(const char* variable);
