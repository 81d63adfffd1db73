/*
 * Fills a fresh GenICam string vector through the SDK utility Tokenize or GetFiles and returns the
 * Python list of str that TextList builds from it.
 */
#include "genapi/TextLists.h"

#include "genapi/NodeLists.h"

namespace pytav
{
    PyObject* Tokens(const Tavrin::GenICam::gcstring& text, const Tavrin::GenICam::gcstring& delimiters)
    {
        Tavrin::GenICam::gcstring_vector tokens;
        Tavrin::GenICam::Tokenize(text, tokens, delimiters);
        return TextList(tokens);
    }

    PyObject* Files(const Tavrin::GenICam::gcstring& fileTemplate, bool directoriesOnly)
    {
        Tavrin::GenICam::gcstring_vector names;
        Tavrin::GenICam::GetFiles(fileTemplate, names, directoriesOnly);
        return TextList(names);
    }
}
