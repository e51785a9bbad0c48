#pragma once
// Pieces the message code-generation sources share (not exported).

class MessagesContext;
class VNBlock;
class VNRootBD;
namespace CG {
class CoreConstructionFacade;
class Expr;
} // namespace CG
namespace XCGCG {
class CGIR_Block_IF;
}

namespace vnmsg::cgdetail {

// The source path the internal checks of the message code constructors report.
inline constexpr const char* kCGAPISource = "message/VNMsgBlockCGAPI";
inline constexpr const char* kCGBlockSource = "message/CGMessagesBlock";

// The block's messages service, or null.
MessagesContext* messagesOf(const VNBlock* block);
// The same; a block without one throws the internal-error diagnostic naming `who`.
MessagesContext& requireMessages(const VNBlock* block, const char* who);
// The diagram that holds the block (null when none).
const VNRootBD* diagramOf(const VNBlock* block);
// The S-function run-time record as an expression (model-reference simulation targets):
// "VNLibVantricFunctionCtx"(tSimStruct, "") through the block's code-construction interface.
CG::Expr* simStructExpr(XCGCG::CGIR_Block_IF& block);
// The payload size of an output port's data: sizeof(its type) times its composite width, doubled
// for a complex port (one constant factor).
CG::Expr* portDataSize(CG::CoreConstructionFacade& facade, const VNBlock& block, int port);

} // namespace vnmsg::cgdetail
