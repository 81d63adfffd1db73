// A node map that is filled from a GenICam description at run time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TavGenApi/INodeMap.h"

namespace Tavrin
{
    namespace GenApi
    {
        struct INodeMapDyn : virtual public INodeMap
        {
            virtual void LoadXMLFromFile(const GenICam::gcstring& FileName) = 0;
            // Loads the target description with the nodes of the inject description added to it
            // (an injected node replaces the target's node of the same name).
            virtual void LoadXMLFromFileInject(const GenICam::gcstring& TargetFileName,
                                               const GenICam::gcstring& InjectFileName) = 0;
            virtual void LoadXMLFromString(const GenICam::gcstring& XMLData) = 0;
            virtual void LoadXMLFromStringInject(const GenICam::gcstring& TargetXMLData,
                                                 const GenICam::gcstring& InjectXMLData) = 0;
            // A zip archive holding one .xml description.
            virtual void LoadXMLFromZIPFile(const GenICam::gcstring& ZipFileName) = 0;
            virtual void LoadXMLFromZIPData(const void* zipData, size_t zipSize) = 0;
            virtual void PreprocessXMLFromFile(const GenICam::gcstring& XMLFileName,
                                               const GenICam::gcstring& StyleSheetFileName,
                                               const GenICam::gcstring& OutputFileName,
                                               const uint32_t XMLValidation = 0) = 0;
            virtual void PreprocessXMLFromZIPFile(const GenICam::gcstring& ZIPFileName,
                                                  const GenICam::gcstring& StyleSheetFileName,
                                                  const GenICam::gcstring& OutputFileName,
                                                  const uint32_t XMLValidation = 0) = 0;
            virtual void MergeXMLFiles(const GenICam::gcstring& TargetFileName,
                                       const GenICam::gcstring& InjectedFileName,
                                       const GenICam::gcstring& OutputFileName) = 0;
            // The description of SubTreeRootNodeName and every node it links to, as a
            // stand-alone GenICam document.
            virtual void ExtractIndependentSubtree(const GenICam::gcstring& XMLData,
                                                   const GenICam::gcstring& InjectXMLData,
                                                   const GenICam::gcstring& SubTreeRootNodeName,
                                                   GenICam::gcstring& ExtractedSubtree) = 0;
            virtual void GetSupportedSchemaVersions(GenICam::gcstring_vector& SchemaVersions) const = 0;
            virtual void ClearAllNodes() = 0;
        };
    }
}
