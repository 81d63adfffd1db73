// One acquisition's frame buffers and the queue of completed frames, with the stream's
// buffer handling modes:
//   OldestFirst           frames wait in arrival order; with no free buffer a new frame is lost
//   OldestFirstOverwrite  arrival order; with no free buffer the oldest waiting frame is reused
//   NewestOnly            only the latest frame waits; older ones go back at once
//   NewestFirst           the latest frame is taken first; overwrites the oldest when full
// Buffers are lent to images and come back when the image is released, or, when pixel holds
// (zero-copy views) outlive the image, when the last of them goes. A queue that can allocate
// replaces such a pinned buffer meanwhile, so the producer keeps its full count. A pinned buffer
// that comes back to a full pool is kept aside as a spare for the next pin (a grab loop that
// keeps its array past Release pins every frame: it must not allocate a frame each time), and
// freed when spares are plenty.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Tavrin/TransportLayerDefs.h"
#include "sdk/image/internal/FrameImage.h"

namespace Tavrin::Detail
{
    struct FrameBuffer
    {
        uint8_t* data = nullptr;
        size_t capacity = 0;
        std::shared_ptr<void> memory; // owns data, unless the buffer is the user's
        void* producerHandle = nullptr; // e.g. the ArvBuffer wrapping it
    };

    struct FrameCounters
    {
        uint64_t started = 0;   // frames the producer began
        uint64_t delivered = 0; // frames handed out (queued or to handlers), incomplete ones too
        uint64_t lost = 0;      // frames that found no buffer, or never arrived
        uint64_t dropped = 0;   // delivered frames overwritten before anyone took them
        uint64_t failed = 0;    // delivered frames that arrived incomplete
        // The GigE Vision transport's packets.
        uint64_t packets = 0;        // received
        uint64_t failedPackets = 0;  // missing for good, or in error
        uint64_t resentPackets = 0;  // received again on a resend request
        uint64_t resendRequests = 0;

        FrameCounters& operator+=(const FrameCounters& more);
    };

    class FrameQueue
    {
    public:
        // Called with a buffer the producer must own again (Aravis streams); without it a
        // buffer just becomes free for TakeForProducer.
        using ReturnToProducer = std::function<void(size_t index, FrameBuffer&)>;
        // A new buffer like the others; empty when the buffers are the user's.
        using AllocateBuffer = std::function<FrameBuffer()>;

        FrameQueue(std::vector<FrameBuffer> buffers, StreamBufferHandlingModeEnum mode, ReturnToProducer returnToProducer = {},
                   AllocateBuffer allocate = {});

        // A buffer for the producer to fill (reclaiming a waiting frame in the overwrite
        // modes), or nothing: the frame is then counted lost.
        std::optional<size_t> TakeForProducer();
        // Every buffer, handed to a producer that fills them in its own order.
        void GiveAllToProducer();
        void FrameLost(uint64_t count = 1);
        // A frame counted lost arrived after all.
        void FrameRecovered();

        // The producer filled buffer `index`.
        void Deliver(size_t index, FrameDescription frame);
        // The producer filled buffer `index` for event handlers: it is in use at once.
        FrameDescription DeliverInUse(size_t index, FrameDescription frame);

        // The next frame by the mode's order; marks its buffer in use. Nothing on time-out;
        // throws when the queue was closed and is empty.
        std::optional<std::pair<size_t, FrameDescription>> Pop(std::chrono::milliseconds timeout, bool infinite);
        // Gives back a buffer taken by a consumer or by the producer.
        void Release(size_t index);
        // The consumer's image let go of buffer `index` while views still pin it: it stays out
        // of the queue until Release, and a replacement takes its place.
        void Pin(size_t index);
        // Stops waiting consumers; the frames still waiting are discarded.
        void Close(Error reason, const char* message);

        // Buffers keep their index and address for the queue's life.
        FrameBuffer& Buffer(size_t index);
        // Every index ever used, freed surplus buffers included.
        size_t Size() const;
        // Buffers the stream works with (announced), pinned ones included, spares not.
        size_t Announced() const;
        // Taken by images or pinned by views.
        unsigned int InUse() const;
        size_t Waiting() const;
        size_t WithProducer() const;
        FrameCounters Counters() const;
        bool IsIdle() const; // no buffer in use by anyone

    private:
        enum class State { Free, Producing, Queued, InUse, Pinned, Spare, Freed };
        // One spare serves a loop that pins a frame per turn; a second absorbs a late drop.
        static constexpr size_t MaxSpares = 2;

        void ReturnLocked(size_t index);
        size_t CountLocked(State state) const;
        size_t AnnouncedLocked() const;
        std::optional<size_t> ReclaimOldestLocked();

        mutable std::mutex m_mutex;
        std::condition_variable m_arrived;
        std::deque<FrameBuffer> m_buffers;
        std::vector<State> m_states;
        std::vector<FrameDescription> m_frames;
        std::deque<size_t> m_waiting; // oldest first
        const StreamBufferHandlingModeEnum m_mode;
        const ReturnToProducer m_returnToProducer;
        const AllocateBuffer m_allocate;
        const size_t m_target; // buffers the producer should have between them
        FrameCounters m_counters;
        bool m_closed = false;
        Error m_closeReason = TAVRIN_ERR_SUCCESS;
        const char* m_closeMessage = "";
    };
}
