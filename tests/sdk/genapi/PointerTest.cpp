// The typed smart pointers: checked casts, checked dereference and comparisons.
#include "TestCamera.h"

namespace GenApiTest
{
    // Every way of reaching through an empty pointer must throw the same logical error. The
    // exception must name the operator that refused, so a failure report shows which access path
    // was taken.
    TEST(Pointer, NullDereferenceIsALogicError)
    {
        // A default-constructed pointer holds nothing, and both IsValid and the bool conversion
        // report that before any dereference is tried.
        const CIntegerPtr null;
        EXPECT_FALSE(null.IsValid());
        EXPECT_FALSE(static_cast<bool>(null));
        // Each case pairs an access made inside a lambda with the source location the thrown
        // exception is expected to carry.
        struct Case
        {
            std::function<void()> use;
            int line;
            const char* function;
        };
        // The last case uses a pointer whose base is INodeMap rather than IBase, so the null check
        // does not depend on what kind of object is pointed at.
        const Case cases[] = {
            {[&] { null->GetValue(); }, 160,
             "Tavrin::GenApi::CPointer<struct Tavrin::GenApi::IInteger,struct Tavrin::GenApi::IBase>::operator ->"},
            {[&] { (*null).GetValue(); }, 126,
             "Tavrin::GenApi::CPointer<struct Tavrin::GenApi::IInteger,struct Tavrin::GenApi::IBase>::operator *"},
            {[&] { null().GetValue(); }, 143,
             "Tavrin::GenApi::CPointer<struct Tavrin::GenApi::IInteger,struct Tavrin::GenApi::IBase>::operator ()"},
            {[] { CDeviceInfoPtr()->GetModelName(); }, 160,
             "Tavrin::GenApi::CPointer<struct Tavrin::GenApi::IDeviceInfo,struct Tavrin::GenApi::INodeMap>::operator ->"},
        };
        for (const auto& c : cases)
        {
            try
            {
                // A case passes only by throwing; reaching ADD_FAILURE means the access returned
                // normally from an empty pointer.
                c.use();
                ADD_FAILURE() << "no exception";
            }
            catch (const Tavrin::Exception& e)
            {
                EXPECT_EQ(e.GetError(), Tavrin::GENICAM_ERR_LOGICAL);
                EXPECT_STREQ(e.GetErrorMessage(), "LogicalErrorException NULL pointer dereferenced");
                // The location fields come from where the throw sits inside the pointer header, so
                // moving that check there changes these expectations.
                EXPECT_EQ(e.GetLineNumber(), c.line);
                EXPECT_STREQ(e.GetFunctionName(), c.function);
                EXPECT_STREQ(e.GetFileName(), "..\\..\\include\\TavGenApi\\Pointer");
            }
        }
        // The free helper given nullptr takes the same logical-error path rather than returning an
        // empty name.
        EXPECT_TAVRIN_ERROR(GetInterfaceName(nullptr), Tavrin::GENICAM_ERR_LOGICAL);
    }

    // Construction from an INode casts to the pointer's interface. A cast that fails leaves the
    // pointer empty instead of throwing, which is why IsValid is checked for each kind.
    TEST_F(TestCamera, PointersCastAndCompare)
    {
        INode* widthNode = map.GetNode("Width");
        const CIntegerPtr width(widthNode);
        EXPECT_TRUE(width.IsValid());
        EXPECT_EQ(width->GetMin(), 16);
        // Width is an integer node, so the cast to a float pointer fails and that pointer is
        // empty.
        EXPECT_FALSE(CFloatPtr(widthNode).IsValid()) << "an integer is no float";
        EXPECT_FALSE(CIntegerPtr(nullptr).IsValid());

        const CIntegerPtr same(widthNode);
        // Two pointers built from the same node compare equal, and equality also holds against the
        // raw interface pointer.
        EXPECT_TRUE(width == same);
        EXPECT_FALSE(width != same);
        EXPECT_TRUE(width == dynamic_cast<IInteger*>(widthNode));
        EXPECT_FALSE(width == nullptr);
        EXPECT_TRUE(width != nullptr);
        // The literal 0 is accepted as a null test and matches only an empty pointer.
        EXPECT_FALSE(width == 0);
        EXPECT_TRUE(CIntegerPtr() == 0);
        EXPECT_TRUE(width != 0);
        // Any other integer literal is refused with a logical error rather than being compared as
        // an address; the message and reported location are pinned here.
        try
        {
            (void)(width == 1);
            ADD_FAILURE() << "no exception";
        }
        catch (const Tavrin::Exception& e)
        {
            EXPECT_STREQ(e.GetErrorMessage(), "LogicalErrorException argument must be NULL");
            EXPECT_EQ(e.GetLineNumber(), 209);
        }
        // The inequality operator applies the same literal check.
        EXPECT_TAVRIN_ERROR((void)(width != 2), Tavrin::GENICAM_ERR_LOGICAL);

        // Through the other pointer kinds.
        const CValuePtr value(widthNode);
        EXPECT_EQ(value->ToString(), width->ToString());
        // CNodePtr can be built from another typed pointer, not only from a raw node.
        const CNodePtr node(width);
        EXPECT_EQ(node->GetName(), "Width");
        // map._Ptr and the NodeMap's own address are both accepted by the map-level pointer kinds,
        // and they reach the same map.
        EXPECT_TRUE(CNodeMapDynPtr(map._Ptr).IsValid());
        EXPECT_TRUE(CDeviceInfoPtr(map._Ptr).IsValid());
        EXPECT_EQ(CDeviceInfoPtr(map._Ptr)->GetModelName(), "TestCamera");
        EXPECT_TRUE(CDeviceInfoPtr(&map).IsValid());
        EXPECT_EQ(CNodeMapPtr(&map)->GetNumNodes(), map.GetNumNodes());
    }
}

namespace GenApiTest
{
    // Pointers and node references outlive what they point at only as far as an error goes.
    using Lifetime = TestCamera;

    // Reloading a description destroys the old nodes. A typed pointer and a bound node reference
    // kept from before must then throw an access error instead of touching freed nodes.
    TEST_F(Lifetime, PointersAndReferencesToNodesOfAReloadedMapRefuseUse)
    {
        INode* width = map.GetNode("Width");
        const CIntegerPtr pointer(width);
        IntegerNode reference;
        reference.SetReference(width);
        ASSERT_EQ(pointer->GetValue(), reference.GetValue());
        // LifetimeOf gives a weak handle tied to the node. IsTracked confirms the map records it,
        // so the expiry below is observable.
        const std::weak_ptr<const void> lifetime = LifetimeOf(width);
        EXPECT_TRUE(IsTracked(lifetime));

        map.LoadXMLFromFile(DataFile("TestCamera.xml").c_str()); // the old nodes are gone
        // The old node's life must already be over when the reload returns, before any use is
        // checked.
        EXPECT_TRUE(lifetime.expired());
        EXPECT_TAVRIN_ERROR(pointer->GetValue(), Tavrin::GENICAM_ERR_ACCESS);
        EXPECT_TAVRIN_ERROR(reference.GetValue(), Tavrin::GENICAM_ERR_ACCESS);
        // A reference whose node is gone reports NI as its access mode.
        EXPECT_EQ(reference.GetAccessMode(), NI);

        // Only the reference can be rebound; the typed pointer stays unusable.
        reference.SetReference(map.GetNode("Width")); // bound again, usable again
        EXPECT_EQ(reference.GetValue(), CIntegerPtr(map.GetNode("Width"))->GetValue());
    }

    // References may chain, but SetReference and SetNodeHandle reject any target whose chain would
    // lead back to the node being set. This includes a chain that passes through another node
    // sharing the same handle.
    TEST_F(Lifetime, AReferenceThatWouldComeBackToItselfIsRefusedAndKeepsItsNode)
    {
        // The chain is first to Width, second to first, and sharing on second's handle, so all
        // three read Width.
        IntegerNode first, second, sharing;
        first.SetReference(map.GetNode("Width"));
        second.SetReference(&first);
        sharing.SetNodeHandle(second.GetNodeHandle());
        // Each refusal would close a loop: first onto itself; first onto second, which already
        // leads to first; second onto sharing, which holds second's own handle; and first taking
        // second's handle.
        EXPECT_TAVRIN_ERROR(first.SetReference(&first), Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
        EXPECT_TAVRIN_ERROR(first.SetReference(&second), Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
        EXPECT_TAVRIN_ERROR(second.SetReference(&sharing), Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
        EXPECT_TAVRIN_ERROR(first.SetNodeHandle(second.GetNodeHandle()), Tavrin::GENICAM_ERR_INVALID_ARGUMENT);
        // A refused bind keeps the previous target, so the whole chain still ends at Width.
        EXPECT_EQ(sharing.GetValue(), CIntegerPtr(map.GetNode("Width"))->GetValue());
        // Retargeting the head propagates down the chain, so second now reads OffsetX through
        // first.
        first.SetReference(map.GetNode("OffsetX")); // a chain without a loop stays allowed
        EXPECT_EQ(second.GetValue(), CIntegerPtr(map.GetNode("OffsetX"))->GetValue());
    }

    // A NodeMap the program creates directly has no lifetime record, and neither has a null base
    // pointer, so IsTracked is false for both.
    TEST(LifetimeOfUntracked, AMapTheProgramOwnsIsNotTracked)
    {
        const NodeMap owned;
        EXPECT_FALSE(IsTracked(LifetimeOf(static_cast<const INodeMap*>(&owned))));
        EXPECT_FALSE(IsTracked(LifetimeOf(static_cast<const IBase*>(nullptr))));
    }
}
