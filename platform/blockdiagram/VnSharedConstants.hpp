#pragma once
// Codes shared by every area: block types, object kinds, control ports, trigger types, subsystem
// kinds, parameter-descriptor types, interface element types and the built-in data types. Plain
// integers on purpose: the engine stores and compares them as numbers.

// The engine's block-type codes, as blocks store them in their type record.
enum InternalBlockTypeEnum : int {
    UNKNOWN_BLOCK = 0,
    ACTIONPORT_BLOCK = 2,
    ASSERTION_BLOCK = 4,
    ASYNCTASKSPEC_BLOCK = 6,
    DIFFERENCE_BLOCK = 11,
    DYNAMIC_BLOCK = 12,
    IF_BLOCK = 15,
    CONCATENATE_BLOCK = 20,
    CONSTANT_BLOCK = 21,
    GRAPH_SET_BLOCK = 22,
    DATASTOREREAD_BLOCK = 23,
    DATASTOREWRITE_BLOCK = 24,
    DATATYPECONVERSION_BLOCK = 25,
    DISCRETEINTEGRATOR_BLOCK = 31,
    ENABLEPORT_BLOCK = 41,
    EVENTDOMAINCONFIG_BLOCK = 42,
    FCNCALLLATCH_BLOCK = 43,
    FCNCALLSPLIT_BLOCK = 44,
    FUNCTIONCALLER_BLOCK = 45,
    ARGIN_BLOCK = 46,
    ARGOUT_BLOCK = 47,
    FORITERATOR_BLOCK = 49,
    FROM_BLOCK = 51,
    GOTO_BLOCK = 56,
    GOTOTAGVISIBILITY_BLOCK = 57,
    GROUND_BLOCK = 58,
    SWITCHCASE_BLOCK = 61,
    FOREACH_BLOCK = 62,
    IMPLICITASSIGNMENT_BLOCK = 63, // hidden assignment of a concatenated For Each output
    IMPLICITSELECTOR_BLOCK = 64,   // hidden selector of a partitioned For Each input
    INPORT_BLOCK = 66,
    INPORTSHADOW_BLOCK = 67,
    INPORTSUBREF_BLOCK = 68,
    MERGE_BLOCK = 80,
    MODELREFERENCE_BLOCK = 83,
    MUX_BLOCK = 86,
    OUTPORT_BLOCK = 89,
    OUTPORTSUBREF_BLOCK = 90,
    PARAMREADER_BLOCK = 91,
    PARAMWRITER_BLOCK = 92,
    CONNECTIONPORT_BLOCK = 95,
    REFERENCE_BLOCK = 107,
    RESETPORT_BLOCK = 111,
    SELECTOR_BLOCK = 116,
    SFUNCTION_BLOCK = 118,
    SIGNALSPECIFICATION_BLOCK = 120,
    STATEREADER_BLOCK = 125,
    STATEWRITER_BLOCK = 127,
    BUSCREATOR_SYNTH_BLOCK = 130,
    SUBSYSTEM_BLOCK = 131,
    TOWORKSPACE_BLOCK = 137,
    TRIGGERPORT_BLOCK = 140,
    VARIANTSOURCE_BLOCK = 146,
    VARIANTSINK_BLOCK = 147,
    WHILEITERATOR_BLOCK = 148,
    MODELMASK_BLOCK = 154,
    NAMED_BLOCK = 156, // several kinds told apart by their type name
};

// The kind a platform object answers to getObjectType.
enum VnObjectKind : int {
    VN_OBJECT_BLOCK_DIAGRAM = 7,
    VN_OBJECT_GRAPH = 8,
    VN_OBJECT_BLOCK = 9,
    VN_OBJECT_PORT = 11,
};

// Control-port kinds: index into the control-port registry and into a graph's control-port slots.
enum ControlPortType : int {
    CONTROLPORT_ENABLE = 0,
    CONTROLPORT_TRIGGER = 1,
    CONTROLPORT_ACTION = 2,
    CONTROLPORT_RESET = 3,
};

// A graph's control-port slots: the four kinds above, one slot nobody reads, the iterator block.
enum GraphControlPortSlot : int {
    GRAPH_SLOT_ENABLE = 0,
    GRAPH_SLOT_TRIGGER = 1,
    GRAPH_SLOT_ACTION = 2,
    GRAPH_SLOT_RESET = 3,
    GRAPH_SLOT_UNUSED = 4,
    GRAPH_SLOT_ITERATOR = 5,
    GRAPH_NUM_CONTROL_SLOTS = 6,
};

// The kind of an input port: the low three bits of its port-flag word.
enum VnInputPortKind : int {
    INPUT_PORT_DATA = 0,
    INPUT_PORT_ENABLE = 1,
    INPUT_PORT_TRIGGER = 2,
    INPUT_PORT_ACTION = 4,
    INPUT_PORT_RESET = 5,
};

enum TriggerType : int {
    TRIGGER_RISING = 0,
    TRIGGER_FALLING = 1,
    TRIGGER_EITHER = 2,
    TRIGGER_FUNCTION_CALL = 3,
    TRIGGER_NOT_YET_KNOWN = 4,
};

// Kinds of systems a subsystem block stands for.
enum VnSubsystemType : int {
    SUBSYSTEM_ROOT = 1,
    SUBSYSTEM_VIRTUAL = 2,
    SUBSYSTEM_ATOMIC = 3,
    SUBSYSTEM_ENABLED = 4,
    SUBSYSTEM_TRIGGERED = 5,
    SUBSYSTEM_ENABLED_TRIGGERED = 6,
    SUBSYSTEM_FUNCTION_CALL = 7,
    SUBSYSTEM_ACTION = 8,
    SUBSYSTEM_ITERATOR = 9,
};

// Parameter-descriptor type codes.
enum VnPrmType : int {
    VN_PRM_BOOLEAN = 1,
    VN_PRM_STRING = 2,
    VN_PRM_DXARRAY = 10,
    VN_PRM_ENUM_STRS = 11,
    VN_PRM_ENUM_MSGIDS = 12,
    VN_PRM_ENUM_MSGIDS_READ = 14,
    VN_PRM_ENUM_STRS_TRANSIENT = 15,
    VN_PRM_LIST = 17,
    VN_PRM_VECTOR = 20,
};

// What kind of interface element a block is.
enum BlockInterfaceElementType : int {
    INTERFACE_ELEMENT_NONE = 0,
    INTERFACE_ELEMENT_INPORT = 1,
    INTERFACE_ELEMENT_OUTPORT = 2,
    INTERFACE_ELEMENT_COMPOSITE_INPORT = 3,
    INTERFACE_ELEMENT_COMPOSITE_OUTPORT = 4,
    INTERFACE_ELEMENT_ARG_IN = 5,
    INTERFACE_ELEMENT_ARG_OUT = 6,
};

// Data-type ids of the built-in types and the special ids.
enum VnBuiltInDataType : int {
    VN_DTYPE_UNSET = -1,
    VN_DTYPE_NONE = -10, // an id without a table entry, never looked up
    VN_DTYPE_DOUBLE = 0,
    VN_DTYPE_SINGLE = 1,
    VN_DTYPE_INT8 = 2,
    VN_DTYPE_UINT8 = 3,
    VN_DTYPE_INT16 = 4,
    VN_DTYPE_UINT16 = 5,
    VN_DTYPE_INT32 = 6,
    VN_DTYPE_UINT32 = 7,
    VN_DTYPE_BOOLEAN = 8,
    VN_DTYPE_FCN_CALL = 9,
    VN_NUM_BUILTIN_DTYPES = 10,
    VN_DTYPE_ACTION = 12, // the type of signals that drive action subsystems
};

// The choice that stands for "auto" or "inherit" in port data-type menus.
constexpr int VN_CHOICE_AUTO = 100;

// Which choices of a variant subsystem a walk over its blocks returns.
enum VSSChoiceBlockReturnType : int {
    VSS_CHOICE_SUBSYSTEMS = 0, // subsystem choices (and reference blocks when a walk admits them)
    VSS_CHOICE_MODEL_BLOCKS = 1,
    VSS_CHOICE_ALL = 2,
};

// When a block's parent subsystem is redrawn for a change of the block.
enum vnBlockInvalidateType : int {
    VN_INVALIDATE_ALWAYS = 0,
    VN_INVALIDATE_IF_PORT_LABELS = 1, // only when the parent shows port labels
};

// How a library link is refreshed when a block is looked up through it (0: refresh and apply).
enum UpdateReferenceOptions : int {
    UPDATE_REFERENCE_DEFAULT = 0,
    UPDATE_REFERENCE_NO_APPLY = 1,
};
// The most ports of one kind (input or output) the engine gives a block.
constexpr int VN_MAX_BLOCK_PORTS = 65535;
