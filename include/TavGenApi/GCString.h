// The GenICam string class: a byte string (UTF-8 by convention) with the search,
// substring and comparison operations of GenApi.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace Tavrin
{
    namespace GenICam
    {
        // All state is the single std::string m_text, so copies, moves and swaps are those of
        // std::string.
        class gcstring
        {
        public:
            static const size_t npos;
            static size_t _npos() { return npos; }

            gcstring() = default;
            gcstring(const gcstring& str) = default;
            gcstring(gcstring&& str) noexcept = default;
            gcstring(const char* pc);
            gcstring(size_t count, char ch);
            gcstring(const char* pc, size_t n);
            // This constructor is implicit, so a std::string converts to gcstring wherever one is
            // expected, copying its text.
            gcstring(const std::string& str) : m_text(str) {}
            // The virtual destructor makes deleting a derived string through a gcstring pointer
            // well defined, at the cost of a vtable pointer in each object.
            virtual ~gcstring() = default;

            gcstring& operator=(const gcstring& str) = default;
            gcstring& operator=(gcstring&& str) noexcept = default;
            // Assignment from a C string goes through assign(const char*), so it shares that
            // overload's handling of its argument.
            gcstring& operator=(const char* pc) { return assign(pc); }
            gcstring& operator+=(const gcstring& str) { return append(str); }
            gcstring& operator+=(const char* pc);
            gcstring& operator+=(char ch) { return append(1, ch); }

            const char* c_str() const noexcept { return m_text.c_str(); }
            // The implicit const char* conversion gives c_str(), which stays valid only while the
            // string is alive and unmodified. C code reading it stops at the first zero byte.
            operator const char*() const noexcept { return c_str(); }
            // Converting to std::string copies the text; str() gives a reference without copying.
            operator std::string() const { return m_text; }
            const std::string& str() const noexcept { return m_text; }

            size_t size() const noexcept { return m_text.size(); }
            size_t length() const noexcept { return m_text.size(); }
            size_t max_size() const noexcept { return m_text.max_size(); }
            bool empty() const noexcept { return m_text.empty(); }
            void resize(size_t n) { m_text.resize(n); }
            // Indexing is unchecked, as in std::string. The const overload returns the char by
            // value.
            char& operator[](size_t index) { return m_text[index]; }
            char operator[](size_t index) const { return m_text[index]; }

            int compare(const gcstring& str) const noexcept;
            // Equality compares every byte, embedded zero bytes included.
            bool operator==(const gcstring& str) const noexcept { return m_text == str.m_text; }
            bool operator==(const char* pc) const noexcept;
            bool operator!=(const gcstring& str) const noexcept { return !(*this == str); }
            bool operator!=(const char* pc) const noexcept { return !(*this == pc); }
            // The ordering operators go through compare, so they order the same way it does.
            bool operator<(const gcstring& str) const noexcept { return compare(str) < 0; }
            bool operator>(const gcstring& str) const noexcept { return compare(str) > 0; }

            // Only the internal buffers are exchanged; no characters are copied.
            void swap(gcstring& right) noexcept { m_text.swap(right.m_text); }

            gcstring& assign(const gcstring& str);
            gcstring& assign(const char* pc);
            gcstring& assign(size_t count, char ch);
            gcstring& assign(const char* pc, size_t n);

            gcstring& append(const gcstring& str);
            gcstring& append(size_t count, char ch);

            gcstring substr(size_t offset = 0, size_t count = npos) const;

            size_t find(char ch, size_t offset = 0) const noexcept;
            size_t find(const gcstring& str, size_t offset = 0) const noexcept;
            size_t find(const gcstring& str, size_t offset, size_t count) const noexcept;
            size_t find(const char* pc, size_t offset = 0) const noexcept;
            size_t find(const char* pc, size_t offset, size_t count) const noexcept;

            size_t find_first_of(const gcstring& str, size_t offset = 0) const noexcept;
            size_t find_first_not_of(const gcstring& str, size_t offset = 0) const noexcept;

        private:
            std::string m_text;
        };

        gcstring operator+(const gcstring& left, const gcstring& right);
        gcstring operator+(const gcstring& left, const char* right);
        gcstring operator+(const char* left, const gcstring& right);
        std::ostream& operator<<(std::ostream& os, const gcstring& str);
        std::istream& operator>>(std::istream& is, gcstring& str);
    }
}
