// Takes no input, touches no state and returns zero.
int quillmoor_core_placeholder() { return 0; }
