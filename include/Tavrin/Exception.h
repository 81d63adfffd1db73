// The one exception type of the SDK: every failing operation throws it.
#pragma once

#include <exception>
#include <string>

#include "Tavrin/TavrinDefs.h"

namespace Tavrin
{
    class Exception : public std::exception
    {
    public:
        Exception();
        Exception(int line, const char* fileName, const char* funcName, const char* errorMsg, Error errorCode);
        Exception(int line, const char* fileName, const char* funcName, const char* buildDate,
                  const char* buildTime, const char* errorMsg, Error errorCode);
        Exception(const Exception&) = default;
        Exception& operator=(const Exception&) = default;
        ~Exception() noexcept override = default;

        // "Tavrin: <message> [<code>]"
        const char* what() const noexcept override;
        // what(), followed by where and in which build the error was raised.
        const char* GetFullErrorMessage() const;
        const char* GetErrorMessage() const;
        const char* GetFileName() const;
        const char* GetFunctionName() const;
        const char* GetBuildDate() const;
        const char* GetBuildTime() const;
        int GetLineNumber() const;
        Error GetError() const;

        bool operator==(Error errorCode) const { return m_error == errorCode; }
        bool operator!=(Error errorCode) const { return m_error != errorCode; }

    private:
        void Compose();

        int m_line = 0;
        std::string m_fileName;
        std::string m_funcName;
        std::string m_buildDate;
        std::string m_buildTime;
        std::string m_message;
        std::string m_what;
        std::string m_fullMessage;
        Error m_error = TAVRIN_ERR_SUCCESS;
    };
}

// Throws a Tavrin::Exception that records where it was raised. `message` may be a
// std::string or a C string.
#define TAVRIN_THROW(code, message)                                                                \
    throw ::Tavrin::Exception(__LINE__, __FILE__, __func__, __DATE__, __TIME__,                     \
                              ::Tavrin::Detail::CStr(message), (code))

namespace Tavrin::Detail
{
    inline const char* CStr(const char* s) { return s; }
    inline const char* CStr(const std::string& s) { return s.c_str(); }
}
