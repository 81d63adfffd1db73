/*
 * Builds the SDK's exception, which keeps the throw site, a build stamp, a message and an error
 * code, and composes two display strings from them up front. Every constructor turns a null C
 * string into an empty one and ends in Compose. As a result, what() and GetFullErrorMessage return
 * pointers into members that live as long as the exception itself.
 */
#include "Tavrin/Exception.h"

namespace Tavrin
{
    namespace
    {
        std::string Text(const char* s) { return s ? s : ""; }
    }

    Exception::Exception() { Compose(); }

    // This form stamps the __DATE__ and __TIME__ of this file's compilation, not those of the file
    // that throws.
    Exception::Exception(int line, const char* fileName, const char* funcName, const char* errorMsg,
                         Error errorCode)
        : Exception(line, fileName, funcName, __DATE__, __TIME__, errorMsg, errorCode)
    {
    }

    Exception::Exception(int line, const char* fileName, const char* funcName, const char* buildDate,
                         const char* buildTime, const char* errorMsg, Error errorCode)
        : m_line(line),
          m_fileName(Text(fileName)),
          m_funcName(Text(funcName)),
          m_buildDate(Text(buildDate)),
          m_buildTime(Text(buildTime)),
          m_message(Text(errorMsg)),
          m_error(errorCode)
    {
        Compose();
    }

    void Exception::Compose()
    {
        m_what = "Tavrin: " + m_message + " [" + std::to_string(m_error) + "]";
        m_fullMessage = m_what;
        if (!m_fileName.empty() || !m_funcName.empty())
        {
            m_fullMessage += " (" + m_fileName + ", line " + std::to_string(m_line) + ", in " + m_funcName;
            if (!m_buildDate.empty())
                m_fullMessage += "; built " + m_buildDate + " " + m_buildTime;
            m_fullMessage += ")";
        }
    }

    const char* Exception::what() const noexcept { return m_what.c_str(); }
    const char* Exception::GetFullErrorMessage() const { return m_fullMessage.c_str(); }
    const char* Exception::GetErrorMessage() const { return m_message.c_str(); }
    const char* Exception::GetFileName() const { return m_fileName.c_str(); }
    const char* Exception::GetFunctionName() const { return m_funcName.c_str(); }
    const char* Exception::GetBuildDate() const { return m_buildDate.c_str(); }
    const char* Exception::GetBuildTime() const { return m_buildTime.c_str(); }
    int Exception::GetLineNumber() const { return m_line; }
    Error Exception::GetError() const { return m_error; }
}
