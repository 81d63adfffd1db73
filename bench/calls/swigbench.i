%module swigbench
%{
#include "Surface.h"
%}
%include <stdint.i>
%include "Surface.h"
