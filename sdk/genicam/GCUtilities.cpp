/*
 * Gives the GenICam utility functions plain POSIX implementations: environment lookups and $(NAME)
 * expansion, URL percent-encoding, tokenizing, file listing by wildcard, and locating the shared
 * object that holds a function. The cache, log configuration and Camera Link protocol folders
 * share one scheme: a path set by the program takes precedence over the environment variable, and
 * a getter with neither set throws. The mutex guards only those three folder settings.
 */
#include "TavGenApi/GCUtilities.h"

#include <dlfcn.h>
#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "Tavrin/Exception.h"

namespace Tavrin::GenICam
{
    namespace
    {
        // Characters left as they are in URLs: unreserved and reserved ones (RFC 3986).
        bool IsUrlSafe(unsigned char c)
        {
            // Any other byte, including a blank and every byte of 0x80 or above, is
            // percent-encoded by UrlEncode.
            return std::isalnum(c) || std::string_view("-._~:/?#[]@!$&'()*+,;=").find(static_cast<char>(c)) !=
                                          std::string_view::npos;
        }

        // The value 0 to 15 of a hexadecimal digit in either case, or -1 when c is none.
        int HexDigit(char c)
        {
            if (c >= '0' && c <= '9')
                return c - '0';
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        }

        // A setting that an explicit Set overrides and that is otherwise read from the environment
        // variable named by variable.
        struct Folder
        {
            const char* variable;
            std::optional<std::string> value;
        };

        std::mutex g_foldersMutex;
        Folder g_cacheFolder{"GENICAM_CACHE_V3_4", std::nullopt};
        Folder g_logConfig{"GENICAM_LOG_CONFIG_V3_4", std::nullopt};
        Folder g_clProtocolFolder{"GENICAM_CLPROTOCOL", std::nullopt};

        // The value is read under the mutex, so a concurrent Set is seen either entirely or not at
        // all.
        gcstring Get(const Folder& folder, const char* what)
        {
            std::lock_guard lock(g_foldersMutex);
            if (folder.value)
                return *folder.value;
            if (const char* value = std::getenv(folder.variable))
                return value;
            TAVRIN_THROW(GENICAM_ERR_RUN_TIME,
                         std::string("The GenICam ") + what + " is not set and " + folder.variable + " is not defined");
        }

        void Set(Folder& folder, const gcstring& path)
        {
            std::lock_guard lock(g_foldersMutex);
            folder.value = path.str();
        }
    }

    gcstring GetValueOfEnvironmentVariable(const gcstring& VariableName)
    {
        const char* value = std::getenv(VariableName.c_str());
        return value ? value : "";
    }

    bool GetValueOfEnvironmentVariable(const gcstring& VariableName, gcstring& VariableContent)
    {
        const char* value = std::getenv(VariableName.c_str());
        if (!value)
            return false;
        VariableContent = value;
        return true;
    }

    bool DoesEnvironmentVariableExist(const gcstring& VariableName) { return std::getenv(VariableName.c_str()) != nullptr; }

    // Each "$(NAME)" is replaced by the variable's value, and by nothing when it is unset. A "$("
    // with no closing parenthesis is copied as it stands. For example, "a$(X)b" with X=1 gives
    // "a1b", and with X unset it gives "ab".
    void ReplaceEnvironmentVariables(gcstring& Buffer, bool ReplaceBlankBy20)
    {
        const std::string& in = Buffer.str();
        std::string out;
        for (size_t i = 0; i < in.size();)
        {
            const size_t end = in.compare(i, 2, "$(") == 0 ? in.find(')', i + 2) : std::string::npos;
            if (end == std::string::npos)
            {
                out += in[i++];
                continue;
            }
            if (const char* value = std::getenv(in.substr(i + 2, end - i - 2).c_str()))
                out += value;
            i = end + 1;
        }
        // Blanks are escaped only after substitution, so blanks in variable values become "%20"
        // too.
        if (ReplaceBlankBy20)
        {
            std::string escaped;
            for (char c : out)
                escaped += c == ' ' ? std::string("%20") : std::string(1, c);
            out = std::move(escaped);
        }
        Buffer = out;
    }

    gcstring UrlEncode(const gcstring& Input)
    {
        std::string out;
        char escape[4];
        // Backslashes become forward slashes, so Windows-style paths turn into URL paths. Every
        // other unsafe byte becomes "%XX" in upper-case hex, and escape holds exactly those three
        // characters plus the terminator.
        for (char c : Input.str())
        {
            if (c == '\\')
                out += '/';
            else if (IsUrlSafe(static_cast<unsigned char>(c)))
                out += c;
            else
            {
                std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
                out += escape;
            }
        }
        return out;
    }

    gcstring UrlDecode(const gcstring& Input)
    {
        const std::string& in = Input.str();
        std::string out;
        for (size_t i = 0; i < in.size(); ++i)
        {
            // A '%' not followed by two hex digits, such as "%4" at the end or "%zz", is kept as a
            // literal character.
            if (in[i] == '%' && i + 2 < in.size())
            {
                const int high = HexDigit(in[i + 1]), low = HexDigit(in[i + 2]);
                if (high >= 0 && low >= 0)
                {
                    out += static_cast<char>(high * 16 + low);
                    i += 2;
                    continue;
                }
            }
            out += in[i];
        }
        return out;
    }

    // Appends to tokens without clearing it and skips empty tokens. For example, ",a,,b" with
    // delimiters "," adds "a" and "b" and returns 2.
    size_t Tokenize(const gcstring& str, gcstring_vector& tokens, const gcstring& delimiters)
    {
        const std::string& text = str.str();
        const std::string& separators = delimiters.str();
        size_t added = 0;
        size_t start = text.find_first_not_of(separators);
        while (start != std::string::npos)
        {
            const size_t end = text.find_first_of(separators, start);
            tokens.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            ++added;
            start = end == std::string::npos ? end : text.find_first_not_of(separators, end);
        }
        return added;
    }

    // The pattern's last slash divides the folder from the wildcard, and a pattern without a slash
    // is matched in the current directory. Only bare entry names are appended, sorted, and a
    // directory that cannot be read yields none.
    void GetFiles(const gcstring& FileTemplate, gcstring_vector& FileNames, bool DirectoriesOnly)
    {
        namespace fs = std::filesystem;
        std::string pattern = FileTemplate.str();
        std::replace(pattern.begin(), pattern.end(), '\\', '/');
        const size_t slash = pattern.rfind('/');
        const fs::path folder = slash == std::string::npos ? fs::path(".") : fs::path(pattern.substr(0, slash + 1));
        const std::string name = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
        std::vector<std::string> found;
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        {
            const std::string entry = it->path().filename().string();
            const bool isDirectory = it->is_directory(error);
            // Depending on DirectoriesOnly, keeps either directories only or regular files only,
            // so other entries such as sockets are never listed.
            if (isDirectory != DirectoriesOnly || (!isDirectory && !it->is_regular_file(error)))
                continue;
            // FNM_PERIOD makes a leading dot match only a literal dot, so "*" does not list hidden
            // entries.
            if (fnmatch(name.c_str(), entry.c_str(), FNM_PERIOD) == 0)
                found.push_back(entry);
        }
        std::sort(found.begin(), found.end());
        for (auto& entry : found)
            FileNames.push_back(entry);
    }

    // dladdr names the executable or shared library that contains the address. The name is made
    // canonical when possible, and if that fails it is returned unresolved.
    gcstring GetModulePathFromFunction(void* pFunction)
    {
        Dl_info info{};
        if (!pFunction || !dladdr(pFunction, &info) || !info.dli_fname)
            return "";
        std::error_code error;
        const auto path = std::filesystem::canonical(info.dli_fname, error);
        return error ? gcstring(info.dli_fname) : gcstring(path.string());
    }

    gcstring GetGenICamCacheFolder() { return Get(g_cacheFolder, "cache folder"); }
    gcstring GetGenICamLogConfig() { return Get(g_logConfig, "log configuration"); }
    gcstring GetGenICamCLProtocolFolder() { return Get(g_clProtocolFolder, "Camera Link protocol folder"); }
    void SetGenICamCacheFolder(const gcstring& path) { Set(g_cacheFolder, path); }
    void SetGenICamLogConfig(const gcstring& path) { Set(g_logConfig, path); }
    void SetGenICamCLProtocolFolder(const gcstring& path) { Set(g_clProtocolFolder, path); }

    void ThrowBadAlloc() { TAVRIN_THROW(GENICAM_ERR_BAD_ALLOCATION, "Out of memory"); }
}
