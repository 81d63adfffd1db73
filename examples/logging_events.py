"""Receive the SDK's log records at or above a threshold in a Python handler.

    PYTHONPATH=build/python /usr/bin/python3 examples/logging_events.py
"""
import PyTav


class PrintingLog(PyTav.LoggingEventHandler):
    def OnLogEvent(self, record: PyTav.LoggingEventDataPtr) -> None:
        print(f'  {record.GetTimestamp()} {record.GetPriorityName():6} [{record.GetCategoryName()}] '
              f'{record.GetNDC() or "-"}: {record.GetLogMessage()}')


def main() -> None:
    with PyTav.System.GetInstance() as system:
        log = PrintingLog()
        system.RegisterLoggingEventHandler(log)
        system.SetLoggingEventPriorityLevel(PyTav.LOG_LEVEL_INFO)

        print('Initialising and releasing the first camera, logging at INFO and above:')
        with system.GetCameras() as cameras, cameras[0] as camera, camera.acquisition() as images:
            images.next(2000).Release()
        del camera
        system.UnregisterLoggingEventHandler(log)


if __name__ == '__main__':
    main()
