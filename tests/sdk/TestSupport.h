// Helpers the SDK's test suites share.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "Tavrin/Exception.h"

namespace TavrinTest
{
    // The error code `call` throws as Tavrin::Exception, or TAVRIN_ERR_SUCCESS.
    inline Tavrin::Error CodeOf(const std::function<void()>& call)
    {
        try
        {
            call();
        }
        catch (const Tavrin::Exception& e)
        {
            return e.GetError();
        }
        return Tavrin::TAVRIN_ERR_SUCCESS;
    }

    // A fresh directory in the system's temporary folder, removed with its contents at the end.
    class TemporaryDirectory
    {
    public:
        explicit TemporaryDirectory(const std::string& prefix)
        {
            std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
            if (!mkdtemp(pattern.data()))
                throw std::runtime_error("cannot make a temporary directory " + pattern);
            m_path = pattern;
        }
        ~TemporaryDirectory()
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
        TemporaryDirectory(const TemporaryDirectory&) = delete;
        TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

        const std::filesystem::path& Path() const noexcept { return m_path; }

    private:
        std::filesystem::path m_path;
    };
}
