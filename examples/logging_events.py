"""Receive the SDK's log records at or above a threshold in a Python handler.

    PYTHONPATH=build/python /usr/bin/python3 examples/logging_events.py
"""
import PyTav


class PrintingLog(PyTav.LoggingEventHandler):
    def OnLogEvent(self, record: PyTav.LoggingEventDataPtr) -> None:
        print(f'  {record.GetTimestamp()} {record.GetPriorityName():6} [{record.GetCategoryName()}] '
              f'{record.GetNDC() or "-"}: {record.GetLogMessage()}')


def main() -> None:
    system = PyTav.System.GetInstance()
    log = PrintingLog()
    system.RegisterLoggingEventHandler(log)
    system.SetLoggingEventPriorityLevel(PyTav.LOG_LEVEL_INFO)

    print('Initialising and releasing the first camera, logging at INFO and above:')
    cameras = system.GetCameras()
    camera = cameras[0]
    cameras.Clear()
    camera.Init()
    camera.BeginAcquisition()
    camera.GetNextImage(2000).Release()
    camera.EndAcquisition()
    camera.DeInit()
    del camera

    system.UnregisterLoggingEventHandler(log)
    system.ReleaseInstance()


if __name__ == '__main__':
    main()
