"""Software-triggered acquisition through quick properties: each image is taken when the program
asks for it. Runs on the simulated camera when no other is present.

    PYTHONPATH=build/python /usr/bin/python3 examples/trigger.py [--frames N]
"""
import argparse
import sys

import PyTav


def configure_trigger(camera: PyTav.CameraPtr) -> None:
    """FrameStart on software trigger. The trigger mode goes off while the source is chosen, as
    some cameras refuse to change the source of an active trigger."""
    camera.TriggerMode.SetValue(PyTav.TriggerMode_Off)
    camera.TriggerSelector.SetValue(PyTav.TriggerSelector_FrameStart)
    camera.TriggerSource.SetValue(PyTav.TriggerSource_Software)
    camera.TriggerMode.SetValue(PyTav.TriggerMode_On)
    print(f'Trigger: {camera.TriggerSelector.ToString()} on {camera.TriggerSource.ToString()}, '
          f'mode {camera.TriggerMode.ToString()}')


def grab_triggered(camera: PyTav.CameraPtr, count: int) -> None:
    camera.AcquisitionMode.SetValue(PyTav.AcquisitionMode_Continuous)
    camera.BeginAcquisition()
    try:
        for index in range(count):
            camera.TriggerSoftware.Execute()
            image = camera.GetNextImage(2000)
            try:
                if image.IsIncomplete():
                    print(f'  image {index}: incomplete ({image.GetImageStatus()})')
                else:
                    pixels = image.GetNDArray()
                    print(f'  image {index}: frame {image.GetFrameID()}, {image.GetWidth()}x{image.GetHeight()}, '
                          f'mean {pixels.mean():.1f}')
            finally:
                image.Release()
    finally:
        camera.EndAcquisition()


def reset_trigger(camera: PyTav.CameraPtr) -> None:
    camera.TriggerMode.SetValue(PyTav.TriggerMode_Off)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--frames', type=int, default=5)
    options = parser.parse_args()

    try:
        with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
            if not len(cameras):
                print('No camera found.')
                return 1
            with cameras[0] as camera:
                print(f'{camera.DeviceModelName.GetValue()} ({camera.DeviceSerialNumber.GetValue()})')
                configure_trigger(camera)
                grab_triggered(camera, options.frames)
                reset_trigger(camera)
            del camera
    except PyTav.TavrinException as error:
        print(f'Error: {error}')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
