"""`pytav view`: a camera's live picture and features in the web browser.

A small web server on 127.0.0.1 (a free port unless `--port` says otherwise) serves one page: the
live picture with frame rate, frame id, dropped and incomplete frames and a histogram; the feature
tree, editable; acquisition, software trigger, snapshots, short recordings and settings files;
and a camera picker. `--host` listens elsewhere, and then every request needs the random access
token of the printed URL. Closing the page, or Ctrl-C, ends acquisition and releases the camera.

`Viewer` is the same thing for a program that already holds the system's camera list.
"""
__all__ = ['Viewer', 'ViewerError']


def __getattr__(name):
    # `pytav` imports the command only: the server and numpy load when a viewer starts.
    if name == 'Viewer':
        from .server import Viewer
        return Viewer
    if name == 'ViewerError':
        from .live import ViewerError
        return ViewerError
    raise AttributeError(name)
