"""Acquire images with chunk data from a camera (the simulated one when no other is present) and
print each frame's id, time stamp, exposure time, gain and inference boxes.

    PYTHONPATH=build/python /usr/bin/python3 examples/chunks.py [--frames N]
"""
import argparse
import sys

import PyTav

SHAPES = {PyTav.INFERENCE_BOX_TYPE_RECTANGLE: 'rectangle', PyTav.INFERENCE_BOX_TYPE_CIRCLE: 'circle',
          PyTav.INFERENCE_BOX_TYPE_ROTATED_RECTANGLE: 'rotated rectangle'}


def describe(box: PyTav.InferenceBoundingBox) -> str:
    """One box as text: its class, confidence and the shape its type names."""
    if box.boxType == PyTav.INFERENCE_BOX_TYPE_CIRCLE:
        c = box.circle
        shape = f'centre ({c.centerXCoord}, {c.centerYCoord}) radius {c.radius}'
    elif box.boxType == PyTav.INFERENCE_BOX_TYPE_ROTATED_RECTANGLE:
        r = box.rotatedRect
        shape = (f'({r.topLeftXCoord}, {r.topLeftYCoord})-({r.bottomRightXCoord}, {r.bottomRightYCoord}) '
                 f'at {r.rotationAngle} degrees')
    else:
        q = box.rect
        shape = f'({q.topLeftXCoord}, {q.topLeftYCoord})-({q.bottomRightXCoord}, {q.bottomRightYCoord})'
    return f'class {box.classId} ({box.confidence:.2f}): {SHAPES.get(box.boxType, "unknown shape")} {shape}'


def boxes_of(chunks: PyTav.ChunkData) -> str:
    try:
        result = chunks.GetInferenceBoundingBoxResult()
    except PyTav.TavrinException:
        return '      no inference results'
    return '\n'.join('      ' + describe(result.GetBoxAt(i)) for i in range(result.GetBoxCount())) or \
        '      no boxes'


def set_feature(node_map: PyTav.INodeMap, name: str, value: str) -> None:
    node = node_map.GetNode(name)
    if node is None:
        raise LookupError(f'the camera has no feature {name}')
    PyTav.CValuePtr(node).FromString(value)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--frames', type=int, default=5)
    options = parser.parse_args()

    with PyTav.System.GetInstance() as system, system.GetCameras() as cameras:
        if not len(cameras):
            print('No camera found (TAVRIN_SIMULATED_CAMERAS=1 adds a simulated one).')
            return 1
        with cameras[0] as camera:
            node_map = camera.GetNodeMap()
            set_feature(node_map, 'ChunkModeActive', '1')
            print(f'Chunk data of {options.frames} images from {camera.GetUniqueID()}:')
            camera.BeginAcquisition()
            try:
                for _ in range(options.frames):
                    image = camera.GetNextImage(2000)
                    chunks = image.GetChunkData()  # valid until the image is released
                    print(f'  frame {chunks.GetFrameID()}: time stamp {chunks.GetTimestamp()} ns, '
                          f'exposure {chunks.GetExposureTime():.1f} us, gain {chunks.GetGain():.2f} dB')
                    print(boxes_of(chunks))
                    image.Release()
            finally:
                camera.EndAcquisition()
                set_feature(node_map, 'ChunkModeActive', '0')
        del camera
    return 0


if __name__ == '__main__':
    sys.exit(main())
