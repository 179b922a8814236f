// The decoding worker's side of the page's messages (platform/web/DecodeAhead):
// {path, kind, bytes} in, {path, ok, info, data} out, the decoded bytes handed
// over rather than copied. Messages that come before the worker's WebAssembly
// is ready wait for it, in order.
var quillmoorWaiting = [];

function quillmoorDecode(message) {
  var bytes = new Uint8Array(message.bytes);
  HEAPU8.set(bytes, Module._quillmoor_file_room(bytes.length));
  var length = Module._quillmoor_decode(message.kind);
  if (length < 0) {
    postMessage({ path: message.path, ok: false });
    return;
  }
  var start = Module._quillmoor_result();
  var data = HEAPU8.slice(start, start + length).buffer;
  var info = [Module._quillmoor_result_info(0), Module._quillmoor_result_info(1)];
  postMessage({ path: message.path, ok: true, info: info, data: data }, [data]);
}

self.onmessage = function (event) {
  if (quillmoorWaiting) quillmoorWaiting.push(event.data);
  else quillmoorDecode(event.data);
};

Module.onRuntimeInitialized = function () {
  var waiting = quillmoorWaiting;
  quillmoorWaiting = null;
  waiting.forEach(quillmoorDecode);
};
