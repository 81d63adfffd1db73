// The access predicates and combination rules of GenApi.
#pragma once

#include "TavGenApi/IBase.h"
#include "TavGenApi/Pointer.h"

namespace Tavrin
{
    namespace GenApi
    {
        // Only RO and RW count as readable; WO, NA, NI and any other value give false.
        inline bool IsReadable(EAccessMode AccessMode) { return AccessMode == RO || AccessMode == RW; }
        inline bool IsWritable(EAccessMode AccessMode) { return AccessMode == WO || AccessMode == RW; }
        inline bool IsImplemented(EAccessMode AccessMode) { return AccessMode != NI; }
        // Undefined and out-of-range modes count as available.
        inline bool IsAvailable(EAccessMode AccessMode)
        {
            // Availability is a numeric comparison, so it depends on the declaration order of
            // EAccessMode. Any mode whose value exceeds NA's passes, and because of the unsigned
            // cast a negative value wraps to a large number and passes too.
            return static_cast<unsigned>(AccessMode) > static_cast<unsigned>(NA);
        }

        // The pointer overloads give false for a null pointer instead of dereferencing it.
        inline bool IsReadable(const IBase* p) { return p && IsReadable(p->GetAccessMode()); }
        inline bool IsWritable(const IBase* p) { return p && IsWritable(p->GetAccessMode()); }
        inline bool IsImplemented(const IBase* p) { return p && IsImplemented(p->GetAccessMode()); }
        inline bool IsAvailable(const IBase* p) { return p && IsAvailable(p->GetAccessMode()); }

        // The reference overloads do no check and ask the node directly.
        inline bool IsReadable(const IBase& r) { return IsReadable(r.GetAccessMode()); }
        inline bool IsWritable(const IBase& r) { return IsWritable(r.GetAccessMode()); }
        inline bool IsImplemented(const IBase& r) { return IsImplemented(r.GetAccessMode()); }
        inline bool IsAvailable(const IBase& r) { return IsAvailable(r.GetAccessMode()); }

        // IsValid is tested first, so an empty CPointer gives false without GetAccessMode being
        // called.
        template <class T, class B>
        bool IsReadable(const CPointer<T, B>& ptr) { return ptr.IsValid() && IsReadable(ptr->GetAccessMode()); }
        template <class T, class B>
        bool IsWritable(const CPointer<T, B>& ptr) { return ptr.IsValid() && IsWritable(ptr->GetAccessMode()); }
        template <class T, class B>
        bool IsImplemented(const CPointer<T, B>& ptr) { return ptr.IsValid() && IsImplemented(ptr->GetAccessMode()); }
        template <class T, class B>
        bool IsAvailable(const CPointer<T, B>& ptr) { return ptr.IsValid() && IsAvailable(ptr->GetAccessMode()); }

        // This is true when Visibility's numeric value does not exceed MaxVisiblity's, so the
        // result follows the declaration order of EVisibility.
        inline bool IsVisible(EVisibility Visibility, EVisibility MaxVisiblity)
        {
            return static_cast<int>(Visibility) <= static_cast<int>(MaxVisiblity);
        }
        // Every mode except NoCache counts as cacheable, WriteAround included.
        inline bool IsCacheable(ECachingMode CachingMode) { return CachingMode != NoCache; }

        // The access mode of a path through two nodes.
        inline EAccessMode Combine(EAccessMode Peter, EAccessMode Paul)
        {
            // The order of the tests sets precedence. NI beats NA, so Combine(NA, NI) is NI.
            if (Peter == NI || Paul == NI)
                return NI;
            if (Peter == NA || Paul == NA)
                return NA;
            // A read-only node joined with a write-only one can be used neither way, so the path
            // is NA.
            if ((Peter == RO && Paul == WO) || (Peter == WO && Paul == RO))
                return NA;
            // A single write-only or read-only side limits the path. Combine(RW, WO) is WO,
            // Combine(RO, RW) is RO, and only two RW give RW. A value matching none of the tests
            // also falls through to RW.
            if (Peter == WO || Paul == WO)
                return WO;
            if (Peter == RO || Paul == RO)
                return RO;
            return RW;
        }
        // The more restrictive visibility.
        inline EVisibility Combine(EVisibility Peter, EVisibility Paul)
        {
            // Invisible beats Guru, which beats Expert. Any other pair, unlisted values included,
            // gives Beginner.
            if (Peter == Invisible || Paul == Invisible)
                return Invisible;
            if (Peter == Guru || Paul == Guru)
                return Guru;
            if (Peter == Expert || Paul == Expert)
                return Expert;
            return Beginner;
        }
        // The weaker caching.
        inline ECachingMode Combine(ECachingMode Peter, ECachingMode Paul)
        {
            // NoCache beats WriteAround. Anything else, unlisted values included, gives
            // WriteThrough.
            if (Peter == NoCache || Paul == NoCache)
                return NoCache;
            if (Peter == WriteAround || Paul == WriteAround)
                return WriteAround;
            return WriteThrough;
        }
    }
}
