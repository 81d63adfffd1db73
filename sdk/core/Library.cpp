// libtavrin is the union of its area libraries; this unit only gives the shared library a source.
