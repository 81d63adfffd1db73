/*
 * Implements the public firmware-update calls. Each update takes g_updateMutex, so only one runs
 * at a time. It snapshots the callbacks, parses the arguments, reads and checks the firmware,
 * finds the camera and uploads the firmware to the camera file "Firmware", then stores the outcome
 * as the last error text. The callbacks, the last error and the camera locator are globals that
 * g_stateMutex guards only briefly, never across an update. Because of that, the setters and
 * GetErrorMessage do not block on a running update.
 */
#include "TavUpdate/TavUpdate.h"

#include <mutex>

#include "Tavrin/Camera.h"
#include "Tavrin/CameraList.h"
#include "Tavrin/Exception.h"
#include "Tavrin/System.h"
#include "sdk/update/internal/CameraLocator.h"
#include "sdk/update/internal/Update.h"

namespace TavUpdate
{
namespace
{
    // One update at a time; the callbacks and the last error are process-wide.
    std::mutex g_updateMutex;
    std::mutex g_stateMutex;
    UpdatorProgressCallback g_progress = nullptr;
    UpdatorMessageCallback g_message = nullptr;
    std::string g_lastError;
    Detail::CameraLocator g_locator;

    struct Callbacks
    {
        UpdatorProgressCallback progress;
        UpdatorMessageCallback message;
    };

    // The camera of the system with that serial number. One that was not initialised is
    // initialised for the update and de-initialised when the returned handle goes.
    std::shared_ptr<Tavrin::GenApi::INodeMap> SystemCamera(const std::string& serial)
    {
        // Owns the system and camera for as long as the returned handle lives. The camera is
        // deinitialised only if this function initialised it.
        struct Held
        {
            Tavrin::SystemPtr system;
            Tavrin::CameraPtr camera;
            bool initialisedHere = false;
            ~Held()
            {
                if (initialisedHere)
                {
                    try
                    {
                        camera->DeInit();
                    }
                    catch (const Tavrin::Exception&)
                    {
                        // A camera that vanished during the update has nothing left to close.
                    }
                }
                camera = nullptr; // before the system, which must outlive its cameras
            }
        };
        auto held = std::make_shared<Held>();
        held->system = Tavrin::System::GetInstance();
        {
            Tavrin::CameraList cameras = held->system->GetCameras();
            try
            {
                held->camera = cameras.GetBySerial(serial);
            }
            catch (const Tavrin::Exception&)
            {
                // An unknown serial gives null, which Run reports as UPDATE_ERR_CAMERA_NOT_FOUND.
                return nullptr;
            }
        }
        if (!held->camera->IsInitialized())
        {
            held->camera->Init();
            held->initialisedHere = true;
        }
        Tavrin::GenApi::INodeMap* map = &held->camera->GetNodeMap();
        // The aliasing constructor makes the handle point at the node map while sharing ownership
        // of Held, so the camera and the system live as long as the map is in use.
        return std::shared_ptr<Tavrin::GenApi::INodeMap>(std::move(held), map);
    }

    // The callbacks are taken once per update, so setting new ones during an update does not
    // affect that update.
    Callbacks CurrentCallbacks()
    {
        std::lock_guard lock(g_stateMutex);
        return {g_progress, g_message};
    }

    // Returns true when there is no message callback or when it returns 0; any other value asks to
    // stop. Only the announcement before the upload acts on that request.
    bool Say(const Callbacks& callbacks, const std::string& text)
    {
        return !callbacks.message || callbacks.message(text.c_str()) == 0;
    }

    void Run(const Detail::Request& request, const Callbacks& callbacks)
    {
        if (request.usage)
        {
            Say(callbacks, Detail::Usage());
            return;
        }
        const auto firmware = Detail::ReadFirmware(request.firmwareFile);
        Detail::CameraLocator locator;
        {
            std::lock_guard lock(g_stateMutex);
            // The locator is copied under the lock and then called without it, so a concurrent
            // SetCameraLocator can neither change it mid-call nor wait on the camera search.
            locator = g_locator;
        }
        // An empty locator falls back to the system's cameras.
        auto camera = locator ? locator(request.serial) : SystemCamera(request.serial);
        if (!camera)
            throw Detail::UpdateFailure(UPDATE_ERR_CAMERA_NOT_FOUND,
                                        "No camera with serial number '" + request.serial + "' was found.");
        if (!Say(callbacks, "Updating camera " + request.serial + " with " + request.firmwareFile + " (" +
                                std::to_string(firmware.size()) + " bytes)."))
            throw Detail::UpdateFailure(UPDATE_ERR_CANCELLED, "The update was cancelled.");
        Detail::Upload(*camera, "Firmware", firmware, request.verify,
                       [&](const char* stage, unsigned percent, int done, int total) {
                           // A nonzero return from the progress callback becomes false, which
                           // makes Transfer cancel with UPDATE_ERR_CANCELLED.
                           return !callbacks.progress || callbacks.progress(stage, percent, done, total) == 0;
                       });
        Say(callbacks, "Camera " + request.serial + " updated.");
    }

    int Update(const std::vector<std::string>& args)
    {
        // Held for the whole update, so a second caller waits until the first finishes.
        std::lock_guard serialise(g_updateMutex);
        const auto callbacks = CurrentCallbacks();
        int result = UPDATE_SUCCESS;
        std::string error;
        try
        {
            Run(Detail::ParseArguments(args), callbacks);
        }
        catch (const Detail::UpdateFailure& failure)
        {
            result = failure.code;
            error = failure.what();
        }
        catch (const std::exception& e)
        {
            // Any other standard exception is reported as a transfer failure, using its own text.
            result = UPDATE_ERR_TRANSFER;
            error = e.what();
        }
        if (!error.empty())
            Say(callbacks, "Update failed: " + error);
        // On success the error is empty, so the previous update's message is cleared.
        std::lock_guard lock(g_stateMutex);
        g_lastError = error;
        return result;
    }
}

int UpdateFirmware(std::vector<std::string> args)
{
    return Update(args);
}

// A null argument vector or null entries are skipped rather than dereferenced.
int UpdateFirmwareConsole(unsigned int numArgs, char** args)
{
    std::vector<std::string> list;
    // The first entry is the program name, as in main().
    for (unsigned int i = 1; args && i < numArgs; ++i)
        if (args[i])
            list.emplace_back(args[i]);
    return Update(list);
}

// Always fails with UPDATE_ERR_NO_GUI and ignores its argument, leaving the reason for
// GetErrorMessage.
int UpdateFirmwareGUI(std::string)
{
    std::lock_guard lock(g_stateMutex);
    g_lastError = "There is no graphical firmware updater on this platform; use UpdateFirmwareConsole.";
    return UPDATE_ERR_NO_GUI;
}

void SetProgressCallback(UpdatorProgressCallback progressCallback)
{
    std::lock_guard lock(g_stateMutex);
    g_progress = progressCallback;
}

void SetMessageCallback(UpdatorMessageCallback messageCallback)
{
    std::lock_guard lock(g_stateMutex);
    g_message = messageCallback;
}

const char* GetErrorMessage()
{
    // The text stays valid until the next update finishes.
    std::lock_guard lock(g_stateMutex);
    return g_lastError.c_str();
}

void Detail::SetCameraLocator(CameraLocator locator)
{
    std::lock_guard lock(g_stateMutex);
    // Takes effect at the next update's copy of the locator. An update that has already copied it
    // keeps the old one.
    g_locator = std::move(locator);
}
}
