#include "sdk/devices/internal/FeatureNodes.h"

namespace Tavrin::Detail
{
    void FeatureNodes::Bind(GenApi::INodeMap* nodeMap)
    {
        // The map too: a feature the camera lacks still belongs to its map, and to none once unbound.
        for (auto& [name, node] : m_nodes)
        {
            node->SetReference(nodeMap ? nodeMap->GetNode(name) : nullptr);
            node->SetNodeMap(nodeMap);
        }
    }
}
