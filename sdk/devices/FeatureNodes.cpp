#include "sdk/devices/internal/FeatureNodes.h"

namespace Tavrin::Detail
{
    void FeatureNodes::Bind(GenApi::INodeMap* nodeMap)
    {
        for (auto& [name, node] : m_nodes)
            node->SetReference(nodeMap ? nodeMap->GetNode(name) : nullptr);
    }
}
