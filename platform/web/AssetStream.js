// The game's asset files, streamed into /assets from the two packages that
// tools/web/AssetPackage.mjs writes (a 32-bit little-endian length, a JSON
// list of names and sizes, the files' bytes in that order). Each file is
// written the moment its last byte is in. The splash's package comes with
// the program and the game starts once it is in; the rest is asked for
// when the program runs, so that it does not share the network with what
// the first frame needs, and arrives while the splash stands. The game asks
// Module.quillmoorAssetsArriving() whether a missing file may still come.
// Linked into quillmoor.js with --pre-js (tools/web/CMakeLists.txt).
(function () {
  'use strict';
  var arriving = true;
  Module.quillmoorAssetsArriving = function () { return arriving; };

  // Reads the package at `url`, handing each file to onFile(name, bytes)
  // and the share of it read so far to onShare(0..1).
  function streamPackage(url, onFile, onShare) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ' answered ' + response.status);
      var reader = response.body.getReader();
      var chunks = [], buffered = 0;
      var list = null, next = 0, listLength = -1, read = 0, total = 0;
      function take(count) {
        var out = new Uint8Array(count), at = 0;
        while (at < count) {
          var first = chunks[0], part = Math.min(first.length, count - at);
          out.set(first.subarray(0, part), at);
          at += part;
          if (part === first.length) chunks.shift();
          else chunks[0] = first.subarray(part);
        }
        buffered -= count;
        return out;
      }
      function useBuffered() {
        for (;;) {
          if (listLength < 0) {
            if (buffered < 4) return;
            var head = take(4);
            listLength = head[0] | (head[1] << 8) | (head[2] << 16) | (head[3] << 24);
          } else if (list === null) {
            if (buffered < listLength) return;
            list = JSON.parse(new TextDecoder().decode(take(listLength)));
            if (!Array.isArray(list)) throw new Error(url + ' is not an asset package');
            total = list.reduce(function (sum, file) { return sum + file.size; }, 0);
          } else if (next < list.length) {
            var file = list[next];
            if (buffered < file.size) return;
            if (!/^[\w.-]+$/.test(file.name)) throw new Error(url + ' names a file ' + JSON.stringify(file.name));
            onFile(file.name, take(file.size));
            read += file.size;
            ++next;
          } else {
            return;
          }
        }
      }
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            if (list === null || next < list.length || buffered > 0) throw new Error(url + ' came incomplete');
            onShare(1);
            return;
          }
          chunks.push(step.value);
          buffered += step.value.length;
          useBuffered();
          if (total > 0) onShare((read + Math.min(buffered, total - read)) / total);
          return pump();
        });
      }
      return pump();
    });
  }

  // Files that come before the runtime is up wait for it.
  var runtimeUp = false, early = [];
  function writeAsset(name, bytes) {
    if (!runtimeUp) {
      early.push([name, bytes]);
      return;
    }
    FS.createPath('/', 'assets', true, true);
    FS.createDataFile('/assets', name, bytes, true, false, true);
    // To the page's decoding worker, when it wants the file (DecodeAhead.cpp).
    if (Module.quillmoorAssetArrived) Module.quillmoorAssetArrived('/assets/' + name);
  }

  function showStatus(text, keep) {
    var status = document.getElementById('status');
    if (!status) return;
    status.textContent = text;
    status.style.display = 'flex';
    // The game's first frame hides the loading line, not this one.
    if (keep) status.dataset.keep = '1';
  }

  function failed(error) {
    console.warn('Quillmoor is missing some of its files: ' + error.message);
    showStatus('Some of Quillmoor\u2019s files did not arrive (' + error.message + '): reload the page to try again.', true);
  }

  // Asked for at once, beside the program; the game does not start without it.
  var splashIn = false, mainWaits = false;
  function splashDone() {
    splashIn = true;
    if (mainWaits) removeRunDependency('quillmoor-splash-assets');
  }
  streamPackage('quillmoor-splash.data', writeAsset, function (share) {
    showStatus('Loading Quillmoor\u2026 ' + Math.floor(100 * share) + ' %');
  }).then(splashDone, function (error) {
    // The game still starts: a missing picture shows as nothing.
    failed(error);
    splashDone();
  });

  // Once the program is ready to run (the runtime's own dependencies are
  // counted from here on).
  Module.preRun = [].concat(Module.preRun || [], function () {
    runtimeUp = true;
    early.splice(0).forEach(function (file) { writeAsset(file[0], file[1]); });
    if (!splashIn) {
      mainWaits = true;
      addRunDependency('quillmoor-splash-assets');
    }
    streamPackage('quillmoor-assets.data', writeAsset, function () {}).then(function () {
      arriving = false;
      if (Module.onQuillmoorAssets) Module.onQuillmoorAssets();
    }, function (error) {
      arriving = false;
      failed(error);
    });
  });
})();
