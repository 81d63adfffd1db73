// The GenICam file access of a camera (FileSelector, FileOperationSelector/Execute, FileOpenMode,
// FileAccessOffset/Length/Buffer, FileOperationResult/Status).
#include <algorithm>
#include <chrono>
#include <thread>

#include "TavGenApi/ICommand.h"
#include "TavGenApi/IEnumeration.h"
#include "TavGenApi/IInteger.h"
#include "TavGenApi/IRegister.h"
#include "Tavrin/Exception.h"
#include "sdk/update/internal/Update.h"

namespace TavUpdate::Detail
{
namespace
{
    using namespace Tavrin::GenApi;

    // Fails with UPDATE_ERR_NO_FILE_ACCESS both when the node is missing and when it is not of the
    // expected interface type.
    template <class Feature>
    Feature& Find(INodeMap& camera, const char* name)
    {
        auto* feature = dynamic_cast<Feature*>(camera.GetNode(name));
        if (!feature)
            throw UpdateFailure(UPDATE_ERR_NO_FILE_ACCESS, std::string("The camera has no file access (feature ") + name +
                                                               " is missing).");
        return *feature;
    }

    // Wraps one camera file, selected through FileSelector, and runs each file operation through
    // the shared selector, execute and status features. m_open tracks whether the camera holds the
    // file open, so that the destructor can close it when a transfer throws.
    class CameraFile
    {
    public:
        CameraFile(INodeMap& camera, const char* file)
            : m_name(file),
              m_selector(Find<IEnumeration>(camera, "FileSelector")),
              m_operation(Find<IEnumeration>(camera, "FileOperationSelector")),
              m_mode(Find<IEnumeration>(camera, "FileOpenMode")),
              m_execute(Find<ICommand>(camera, "FileOperationExecute")),
              m_offset(Find<IInteger>(camera, "FileAccessOffset")),
              m_length(Find<IInteger>(camera, "FileAccessLength")),
              m_buffer(Find<IRegister>(camera, "FileAccessBuffer")),
              m_result(Find<IInteger>(camera, "FileOperationResult")),
              m_status(Find<IEnumeration>(camera, "FileOperationStatus"))
        {
            // The constructor checks that the entry exists before selecting it, so an unknown file
            // gives a clear error. Every feature has already been resolved at this point, so a
            // camera without file access fails before anything is written to it.
            if (!m_selector.GetEntryByName(file))
                throw UpdateFailure(UPDATE_ERR_NO_FILE_ACCESS, std::string("The camera has no file '") + file + "'.");
            m_selector.FromString(file);
            // A block must fit both the buffer register and the largest length the camera accepts.
            // For example, a 1024-byte buffer with a length maximum of 512 gives 512-byte blocks.
            m_blockSize = size_t(std::min<int64_t>(m_buffer.GetLength(), m_length.GetMax()));
        }

        // Runs during stack unwinding, so no exception from Close may leave it.
        ~CameraFile()
        {
            if (m_open)
            {
                try
                {
                    Run("Close");
                }
                catch (...)
                {
                    // Closing after a failure: the failure is what gets reported.
                }
            }
        }

        size_t BlockSize() const { return m_blockSize; }

        void Open(const char* mode)
        {
            m_mode.FromString(mode);
            Run("Open");
            // Set only after Open succeeds, so a failed Open is not followed by a Close from the
            // destructor.
            m_open = true;
        }

        void Close()
        {
            // Cleared before Run, so a Close that fails is not tried again by the destructor.
            m_open = false;
            Run("Close");
        }

        // Offset, length and buffer contents must all be set before Run, because the Write
        // operation takes its parameters from these features.
        void Write(const uint8_t* data, size_t size, size_t offset)
        {
            m_offset.SetValue(int64_t(offset));
            m_length.SetValue(int64_t(size));
            m_buffer.Set(data, int64_t(size));
            Run("Write");
            Transferred(size, offset);
        }

        void Read(uint8_t* data, size_t size, size_t offset)
        {
            m_offset.SetValue(int64_t(offset));
            m_length.SetValue(int64_t(size));
            Run("Read");
            Transferred(size, offset);
            // A register is read whole, whatever part of it the operation filled.
            m_block.resize(size_t(m_buffer.GetLength()));
            m_buffer.Get(m_block.data(), int64_t(m_block.size()));
            std::copy_n(m_block.begin(), size, data);
        }

    private:
        // Selects the operation, executes it, then polls IsDone every millisecond for up to 10 s.
        // A command that finishes but does not report Success in FileOperationStatus still throws
        // UPDATE_ERR_TRANSFER.
        void Run(const char* operation)
        {
            m_operation.FromString(operation);
            m_execute.Execute();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!m_execute.IsDone())
            {
                if (std::chrono::steady_clock::now() > deadline)
                    throw UpdateFailure(UPDATE_ERR_TRANSFER, std::string("The camera did not finish ") + operation +
                                                                 " of file '" + m_name + "' within 10 s.");
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (m_status.ToString() != "Success")
                throw UpdateFailure(UPDATE_ERR_TRANSFER, std::string("The camera reported failure of ") + operation +
                                                             " on file '" + m_name + "'.");
        }

        // A short transfer counts as a failure, even when the status was Success.
        void Transferred(size_t expected, size_t offset)
        {
            const int64_t done = m_result.GetValue();
            if (done != int64_t(expected))
                throw UpdateFailure(UPDATE_ERR_TRANSFER, "The camera transferred " + std::to_string(done) + " of " +
                                                             std::to_string(expected) + " bytes at offset " +
                                                             std::to_string(offset) + " of file '" + m_name + "'.");
        }

        std::string m_name;
        IEnumeration& m_selector;
        IEnumeration& m_operation;
        IEnumeration& m_mode;
        ICommand& m_execute;
        IInteger& m_offset;
        IInteger& m_length;
        IRegister& m_buffer;
        IInteger& m_result;
        IEnumeration& m_status;
        size_t m_blockSize = 0;
        std::vector<uint8_t> m_block;
        bool m_open = false;
    };

    void Transfer(CameraFile& file, const char* stage, size_t size, const Progress& progress,
                  const std::function<void(size_t offset, size_t length)>& block)
    {
        const size_t blockSize = file.BlockSize();
        if (blockSize == 0)
            throw UpdateFailure(UPDATE_ERR_NO_FILE_ACCESS, "The camera's file access buffer is empty.");
        // Rounds up. For example, 2500 bytes in 1024-byte blocks gives 3 blocks at offsets 0, 1024
        // and 2048, with lengths 1024, 1024 and 452, reporting 33, 66 and 100 percent. With 0
        // bytes there are no blocks, and progress is never called.
        const int blocks = int((size + blockSize - 1) / blockSize);
        for (int i = 0; i < blocks; ++i)
        {
            const size_t offset = size_t(i) * blockSize;
            block(offset, std::min(blockSize, size - offset));
            // The product is computed in 64 bits so that large block counts do not overflow. A
            // false return from progress stops the transfer after the current block.
            if (!progress(stage, unsigned(uint64_t(i + 1) * 100 / blocks), i + 1, blocks))
                throw UpdateFailure(UPDATE_ERR_CANCELLED, std::string(stage) + " was cancelled.");
        }
    }
}

// Writes the data with the file opened for Write, closes it, and with verify reopens it for Read
// and compares every byte. UpdateFailure passes through unchanged; GenApi errors are turned into
// UPDATE_ERR_TRANSFER. If anything throws while the file is open, CameraFile's destructor closes
// it.
void Upload(INodeMap& camera, const char* fileName, const std::vector<uint8_t>& data, bool verify, const Progress& progress)
{
    try
    {
        CameraFile file(camera, fileName);
        file.Open("Write");
        Transfer(file, "Uploading", data.size(), progress,
                 [&](size_t offset, size_t length) { file.Write(data.data() + offset, length, offset); });
        // The file must be closed before it is reopened in Read mode for verification.
        file.Close();
        if (!verify)
            return;
        std::vector<uint8_t> readBack(data.size());
        file.Open("Read");
        Transfer(file, "Verifying", data.size(), progress,
                 [&](size_t offset, size_t length) { file.Read(readBack.data() + offset, length, offset); });
        file.Close();
        if (readBack != data)
            throw UpdateFailure(UPDATE_ERR_VERIFY, "The firmware read back from the camera differs from the file.");
    }
    catch (const Tavrin::Exception& e)
    {
        throw UpdateFailure(UPDATE_ERR_TRANSFER, std::string("File access failed: ") + e.GetErrorMessage());
    }
}
}
