// The lists that GenApi passes nodes, features, names and valid values in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Tavrin/Exception.h"
#include "TavGenApi/GCString.h"

namespace Tavrin
{
    namespace GenApi
    {
        // Forward declarations are enough because the lists hold only pointers to these types.
        struct INode;
        struct IValue;

        // A list of non-owning element pointers with the std::vector interface and an index
        // operator that refuses indexes beyond the end.
        template <class Element>
        class PointerVector : public std::vector<Element*>
        {
            using Base = std::vector<Element*>;

        public:
            using T = Element*;
            using Base::Base;
            PointerVector() = default;
            // The sized constructor fills every slot with nullptr.
            explicit PointerVector(size_t uiSize) : Base(uiSize, nullptr) {}

            // New slots added by growing the list are nullptr unless val is given.
            void resize(size_t uiSize, T val = nullptr) { Base::resize(uiSize, val); }
            // The index may equal size() to append, but not exceed it. On a list of 3, insert(3,
            // p) appends and insert(4, p) throws.
            void insert(size_t uiIndex, T val) { Base::insert(Base::begin() + Checked(uiIndex, true), val); }
            using Base::insert;
            typename Base::iterator insert(typename Base::iterator pos, T val)
            {
                // The iterator is turned back into an index, so an iterator of another list throws
                // instead of being used.
                return Base::insert(Base::cbegin() + Checked(IndexOf(pos), true), val);
            }
            // The index must name an existing element, so erase(size()) throws.
            void erase(size_t uiIndex) { Base::erase(Base::begin() + Checked(uiIndex, false)); }
            using Base::erase;
            typename Base::iterator erase(typename Base::iterator pos)
            {
                return Base::erase(Base::cbegin() + Checked(IndexOf(pos), false));
            }
            // Unlike std::vector::operator[], this refuses an index equal to size() or beyond.
            T& at(size_t uiIndex) { return Base::operator[](Checked(uiIndex, false)); }
            const T& at(size_t uiIndex) const { return Base::operator[](Checked(uiIndex, false)); }
            // Every operation that names an element refuses a list without it, as at() does.
            T& front() { return at(0); }
            const T& front() const { return at(0); }
            // On an empty list, size() - 1 wraps to the largest size_t, which Checked rejects, so
            // back() throws rather than reading.
            T& back() { return at(Base::size() - 1); }
            const T& back() const { return at(Base::size() - 1); }
            void pop_back()
            {
                // std::vector leaves pop_back on an empty vector undefined; here it throws
                // instead.
                if (Base::empty())
                    TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "pop_back out of range: the list is empty");
                Base::pop_back();
            }

        private:
            // The index an iterator stands for; one of another list is out of range.
            size_t IndexOf(typename Base::const_iterator pos) const
            {
                // The index is the byte distance from data() divided by the pointer size. With
                // 8-byte pointers, an iterator 16 bytes past data() is index 2.
                const auto address = reinterpret_cast<uintptr_t>(std::to_address(pos));
                const auto start = reinterpret_cast<uintptr_t>(Base::data());
                // An address before data() maps to size() + 1, and one far past the end gives a
                // large index. Checked rejects both.
                return address < start ? Base::size() + 1 : (address - start) / sizeof(T);
            }

            // endAllowed lets index == size() through for insert positions, where the end is a
            // valid place.
            size_t Checked(size_t index, bool endAllowed) const
            {
                if (index > Base::size() || (index == Base::size() && !endAllowed))
                    TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Index " + std::to_string(index) +
                                                               " out of range (size " +
                                                               std::to_string(Base::size()) + ")");
                return index;
            }
        };

        // Deriving instead of aliasing makes this a distinct type that still has every
        // PointerVector constructor.
        class node_vector : public PointerVector<INode>
        {
        public:
            using PointerVector<INode>::PointerVector;
        };

        class value_vector : public PointerVector<IValue>
        {
        public:
            using PointerVector<IValue>::PointerVector;
        };

        using NodeList_t = node_vector;
        using FeatureList_t = value_vector;

        // The valid values of a numeric feature (GetListOfValidValues).
        template <class Value>
        class AutoVector
        {
        public:
            AutoVector() = default;
            // The n values are value-initialised, which is zero for int64_t and double.
            explicit AutoVector(size_t n) : m_values(n) {}
            // This constructor is not explicit, so a std::vector converts implicitly and is moved
            // in.
            AutoVector(std::vector<Value> values) : m_values(std::move(values)) {}

            size_t size() const noexcept { return m_values.size(); }
            bool empty() const noexcept { return m_values.empty(); }
            // Both index operators throw at or past size() instead of reading out of bounds.
            const Value& operator[](size_t i) const
            {
                if (i >= m_values.size())
                    TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Index out of bounds");
                return m_values[i];
            }
            Value& operator[](size_t i)
            {
                if (i >= m_values.size())
                    TAVRIN_THROW(GENICAM_ERR_OUT_OF_RANGE, "Index out of bounds");
                return m_values[i];
            }
            // Iteration is read-only even on a non-const object; elements can be changed only
            // through operator[].
            typename std::vector<Value>::const_iterator begin() const noexcept { return m_values.begin(); }
            typename std::vector<Value>::const_iterator end() const noexcept { return m_values.end(); }
            const std::vector<Value>& values() const noexcept { return m_values; }

        private:
            std::vector<Value> m_values;
        };

        using int64_autovector_t = AutoVector<int64_t>;
        using double_autovector_t = AutoVector<double>;
    }

    namespace GenICam
    {
        // This is a plain std::vector, so its operator[] does no bounds check, unlike
        // PointerVector::at.
        class gcstring_vector : public std::vector<gcstring>
        {
        public:
            using std::vector<gcstring>::vector;
        };

        using StringList_t = gcstring_vector;
    }

    namespace GenApi
    {
        using GenICam::gcstring_vector;
        using GenICam::StringList_t;
    }
}
