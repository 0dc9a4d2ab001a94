// A fresh folder made the working directory for one test, removed afterwards, so the files that
// the program writes beside itself ("Set.Dat", the auto-save files) land nowhere else.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class TempWorkFolder {
public:
    TempWorkFolder()
    {
        char pattern[] = "/tmp/qorx-files-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        path_ = made ? made : "";
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempWorkFolder()
    {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempWorkFolder(const TempWorkFolder&) = delete;
    TempWorkFolder& operator=(const TempWorkFolder&) = delete;

    const std::string& path() const { return path_; }

    // The names of everything in the folder.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Everything in the folder but the names left out, each with what it is and holds: a file its
    // bytes and how many names it has, a link the name it points to; a pipe, which would block a
    // read, and a folder only their kind.
    std::map<std::string, std::string> Contents(const std::set<std::string>& leftOut = {}) const
    {
        std::map<std::string, std::string> contents;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            const std::string name = entry.path().filename().string();
            if (leftOut.contains(name))
                continue;
            const auto status = entry.symlink_status();
            if (std::filesystem::is_symlink(status))
                contents[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
            else if (std::filesystem::is_regular_file(status))
                contents[name] = "file of " + std::to_string(entry.hard_link_count()) +
                    " names: " + ReadBytes(entry.path().string());
            else
                contents[name] = std::filesystem::is_directory(status) ? "folder" : "other";
        }
        return contents;
    }

private:
    std::string path_;
    std::filesystem::path previous_;
};

// Makes folders nested inside base until the path is at least minLength bytes long (each name stays
// within the 255 bytes a file system allows) and returns that path.
inline std::string MakeDeepFolder(const std::string& base, size_t minLength)
{
    std::string path = base;
    while (path.size() < minLength) {
        path += "/" + std::string(100, 'd');
        std::filesystem::create_directory(path);
    }
    return path;
}
