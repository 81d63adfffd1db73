/*
 * Implements gcstring as a thin wrapper over a std::string member, so searches, comparisons and
 * concatenation forward to std::string and share its npos results. Every entry point that takes a
 * C string passes it through NonNull, so a null pointer acts as the empty string. The
 * pointer-and-length forms also stop at the first NUL within n characters, using strnlen. The
 * stream operators read and write through the same member.
 */
#include "TavGenApi/GCString.h"

#include <cstring>
#include <istream>
#include <ostream>

namespace Tavrin::GenICam
{
    // Equal to std::string::npos, so results forwarded from std::string::find compare directly
    // against it.
    const size_t gcstring::npos = static_cast<size_t>(-1);

    namespace
    {
        // A null C string is the empty string, as it always was for GenICam strings.
        const char* NonNull(const char* pc) { return pc ? pc : ""; }
    }

    gcstring::gcstring(const char* pc) : m_text(NonNull(pc)) {}
    gcstring::gcstring(size_t count, char ch) : m_text(count, ch) {}
    // With n of 10 and "abc", strnlen gives 3, so only three characters are copied and the read
    // never passes either the terminator or n.
    gcstring::gcstring(const char* pc, size_t n) : m_text(NonNull(pc), pc ? strnlen(pc, n) : 0) {}

    gcstring& gcstring::operator+=(const char* pc)
    {
        m_text += NonNull(pc);
        return *this;
    }

    int gcstring::compare(const gcstring& str) const noexcept { return m_text.compare(str.m_text); }
    bool gcstring::operator==(const char* pc) const noexcept { return m_text == NonNull(pc); }

    gcstring& gcstring::assign(const gcstring& str)
    {
        m_text = str.m_text;
        return *this;
    }
    gcstring& gcstring::assign(const char* pc)
    {
        m_text = NonNull(pc);
        return *this;
    }
    gcstring& gcstring::assign(size_t count, char ch)
    {
        m_text.assign(count, ch);
        return *this;
    }
    gcstring& gcstring::assign(const char* pc, size_t n)
    {
        m_text.assign(NonNull(pc), pc ? strnlen(pc, n) : 0);
        return *this;
    }

    gcstring& gcstring::append(const gcstring& str)
    {
        m_text += str.m_text;
        return *this;
    }
    gcstring& gcstring::append(size_t count, char ch)
    {
        m_text.append(count, ch);
        return *this;
    }

    gcstring gcstring::substr(size_t offset, size_t count) const
    {
        // An offset past the end yields an empty string here, where std::string::substr would
        // throw out_of_range. An offset equal to size also yields an empty string through substr.
        if (offset > m_text.size())
            return gcstring();
        return gcstring(m_text.substr(offset, count));
    }

    size_t gcstring::find(char ch, size_t offset) const noexcept { return m_text.find(ch, offset); }
    size_t gcstring::find(const gcstring& str, size_t offset) const noexcept { return m_text.find(str.m_text, offset); }
    size_t gcstring::find(const gcstring& str, size_t offset, size_t count) const noexcept
    {
        // The count is clamped to the needle's length so the search never reads past the needle's
        // buffer.
        return m_text.find(str.m_text.c_str(), offset, std::min(count, str.size()));
    }
    size_t gcstring::find(const char* pc, size_t offset) const noexcept { return m_text.find(NonNull(pc), offset); }
    size_t gcstring::find(const char* pc, size_t offset, size_t count) const noexcept
    {
        pc = NonNull(pc);
        // The count is cut at the first NUL, so a shorter C string is searched for only by its own
        // characters.
        return m_text.find(pc, offset, strnlen(pc, count));
    }

    size_t gcstring::find_first_of(const gcstring& str, size_t offset) const noexcept
    {
        return m_text.find_first_of(str.m_text, offset);
    }
    size_t gcstring::find_first_not_of(const gcstring& str, size_t offset) const noexcept
    {
        return m_text.find_first_not_of(str.m_text, offset);
    }

    gcstring operator+(const gcstring& left, const gcstring& right) { return gcstring(left.str() + right.str()); }
    gcstring operator+(const gcstring& left, const char* right) { return gcstring(left.str() + NonNull(right)); }
    gcstring operator+(const char* left, const gcstring& right) { return gcstring(NonNull(left) + right.str()); }
    std::ostream& operator<<(std::ostream& os, const gcstring& str) { return os << str.str(); }
    std::istream& operator>>(std::istream& is, gcstring& str)
    {
        std::string text;
        is >> text;
        str = gcstring(text);
        return is;
    }
}
