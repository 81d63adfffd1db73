'use strict';
// The viewer page: the live picture (Motion JPEG), its counts and histogram, the feature tree and
// the camera's actions, all through the JSON endpoints of the pytav view server.

const token = new URLSearchParams(location.search).get('token');
const $ = (id) => document.getElementById(id);
let featureVersion = 0;
let acquiring = false;

function url(path) {
  return token ? `${path}${path.includes('?') ? '&' : '?'}token=${encodeURIComponent(token)}` : path;
}

function say(text) {
  $('message').textContent = text || '';
}

async function get(path) {
  const response = await fetch(url(path), { cache: 'no-store' });
  const data = await response.json();
  if (!response.ok) throw new Error(data.error || response.statusText);
  return data;
}

// POSTs JSON; resolves to the answer, or throws an Error with the server's (the SDK's) text.
async function post(path, body = {}) {
  const response = await fetch(url(path), {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
  });
  const type = response.headers.get('Content-Type') || '';
  const data = type.startsWith('application/json') ? await response.json() : { error: await response.text() };
  if (!response.ok) throw new Error(data.error || response.statusText);
  return data;
}

async function act(path, body, done) {
  try {
    const answer = await post(path, body);
    if (done) say(done(answer));
    return answer;
  } catch (error) {
    say(error.message);
    return null;
  }
}

// The picture

function showPicture() {
  const live = $('live');
  live.onerror = () => setTimeout(showPicture, 1000); // the stream ended: try again
  live.src = url(`stream.mjpg?t=${Date.now()}`);
}

$('picture').addEventListener('click', () => {
  const picture = $('picture');
  const actual = picture.classList.toggle('actual');
  picture.classList.toggle('fit', !actual);
  $('zoom').textContent = actual ? '1:1' : 'fit';
});

function drawHistogram(channels) {
  const canvas = $('histogram');
  const context = canvas.getContext('2d');
  context.clearRect(0, 0, canvas.width, canvas.height);
  if (!channels || !channels.length) return;
  const colours = channels.length === 1 ? ['#ddd'] : ['#f55', '#5f5', '#58f'];
  // Scaled to the largest count but for the two ends, which clipping makes tall.
  let top = 1;
  for (const counts of channels) for (let i = 1; i < 255; i++) top = Math.max(top, counts[i]);
  context.globalCompositeOperation = 'lighter';
  const width = canvas.width / 256;
  channels.forEach((counts, c) => {
    context.fillStyle = colours[c];
    counts.forEach((count, i) => {
      const height = Math.min(1, count / top) * canvas.height;
      context.fillRect(i * width, canvas.height - height, width, height);
    });
  });
  context.globalCompositeOperation = 'source-over';
}

// Status, polled

async function poll() {
  try {
    const status = await get('api/status');
    $('frame-id').textContent = status.frame_id === null ? '–' : status.frame_id;
    $('frame-rate').textContent = status.frame_rate.toFixed(1);
    $('dropped').textContent = status.dropped;
    $('incomplete').textContent = status.incomplete;
    $('format').textContent = status.width ? `${status.width} × ${status.height} ${status.pixel_format}` : '';
    acquiring = status.acquiring;
    $('acquisition').textContent = acquiring ? 'Stop' : 'Start';
    if (status.recording) say(`recording ${status.recording.file}: ${status.recording.frames} frames`);
    else if (status.message) say(status.message);
    drawHistogram(status.histogram);
    if (status.feature_version > featureVersion) await refreshChanged();
  } catch (error) {
    say(`the viewer does not answer (${error.message})`);
  }
  setTimeout(poll, 400);
}

// Features

function metaText(feature) {
  const unit = feature.unit ? ` ${feature.unit}` : '';
  let range = '';
  if (feature.min !== undefined) {
    range = ` [${feature.min} .. ${feature.max}${feature.inc > 1 ? `, step ${feature.inc}` : ''}]${unit}`;
  }
  return `${feature.kind} ${feature.access}${range}`;
}

function editorFor(feature) {
  const writable = feature.access === 'RW' || feature.access === 'WO';
  let editor;
  if (feature.kind === 'ICommand') {
    editor = document.createElement('button');
    editor.type = 'button';
    editor.textContent = 'Execute';
    editor.disabled = !writable;
    editor.addEventListener('click', () => writeFeature(feature.name, null));
  } else if (!writable) {
    editor = document.createElement('span');
    editor.className = 'value';
  } else if (feature.kind === 'IEnumeration') {
    editor = document.createElement('select');
    editor.addEventListener('change', () => writeFeature(feature.name, editor.value));
  } else if (feature.kind === 'IBoolean') {
    editor = document.createElement('input');
    editor.type = 'checkbox';
    editor.addEventListener('change', () => writeFeature(feature.name, editor.checked));
  } else {
    editor = document.createElement('input');
    editor.type = 'text';
    editor.addEventListener('change', () => writeFeature(feature.name, editor.value));
  }
  editor.dataset.feature = feature.name;
  return editor;
}

function showValue(row, feature) {
  const editor = row.querySelector('[data-feature]');
  row.querySelector('.meta').textContent = metaText(feature);
  if (feature.error) row.querySelector('.error').textContent = feature.error;
  if (feature.kind === 'ICommand' || feature.value === undefined || editor === document.activeElement) return;
  if (editor.tagName === 'SELECT') {
    editor.replaceChildren(...feature.entries.map((entry) => new Option(entry, entry)));
    if (!feature.entries.includes(feature.value)) editor.append(new Option(feature.value, feature.value));
    editor.value = feature.value;
  } else if (editor.type === 'checkbox') {
    editor.checked = feature.value;
  } else if (editor.tagName === 'INPUT') {
    editor.value = feature.value;
  } else {
    editor.textContent = `${feature.value}${feature.unit ? ` ${feature.unit}` : ''}`;
  }
}

function featureRow(feature) {
  const row = document.createElement('div');
  row.className = 'feature';
  row.dataset.name = feature.name;
  row.dataset.access = feature.access;
  row.title = feature.tooltip || '';
  const name = document.createElement('span');
  name.className = 'name';
  name.textContent = feature.name;
  const meta = document.createElement('span');
  meta.className = 'meta';
  const error = document.createElement('span');
  error.className = 'error';
  error.id = `error-${feature.name}`;
  row.append(name, editorFor(feature), meta, error);
  showValue(row, feature);
  return row;
}

function render(items, into, depth) {
  for (const item of items) {
    if (item.category) {
      const details = document.createElement('details');
      details.open = depth < 1;
      const summary = document.createElement('summary');
      summary.textContent = item.category;
      details.append(summary);
      render(item.items, details, depth + 1);
      into.append(details);
    } else {
      into.append(featureRow(item));
    }
  }
}

async function loadFeatures() {
  const answer = await get('api/features');
  featureVersion = answer.version;
  const root = $('features');
  root.replaceChildren();
  // Root's own features and categories, each category open at the first level.
  render(answer.tree, root, 0);
  filterFeatures();
}

function rowOf(name) {
  return document.querySelector(`.feature[data-name="${CSS.escape(name)}"]`);
}

function update(feature) {
  const row = rowOf(feature.name);
  if (!row) return;
  if (row.dataset.access !== feature.access) {
    row.replaceWith(featureRow(feature)); // writable now, or no longer
  } else {
    showValue(row, feature);
  }
}

async function refreshChanged() {
  const answer = await get(`api/changes?since=${featureVersion}`);
  featureVersion = answer.version;
  answer.features.forEach(update);
}

async function writeFeature(name, value) {
  const row = rowOf(name);
  const error = row && row.querySelector('.error');
  try {
    const feature = await post('api/feature', { name, value });
    if (error) error.textContent = '';
    if (document.activeElement && document.activeElement.dataset.feature === name) document.activeElement.blur();
    update(feature);
  } catch (failure) {
    if (error) error.textContent = failure.message;
  }
}

function filterFeatures() {
  const text = $('feature-filter').value.trim().toLowerCase();
  for (const row of document.querySelectorAll('.feature')) {
    row.classList.toggle('hidden', text !== '' && !row.dataset.name.toLowerCase().includes(text));
  }
  if (text) for (const details of document.querySelectorAll('details')) details.open = true;
}
$('feature-filter').addEventListener('input', filterFeatures);

// Actions

$('acquisition').addEventListener('click', () => act('api/acquisition', { run: !acquiring }, (a) => (a.acquiring ? 'acquiring' : 'stopped')));
$('trigger').addEventListener('click', () => act('api/trigger', {}, () => 'triggered'));
$('snapshot').addEventListener('click', () => act('api/snapshot', {}, (a) => `saved ${a.files.join(' and ')}`));
$('record').addEventListener('click', () => act('api/record', { seconds: Number($('record-seconds').value) }, (a) => `recording ${a.file}`));
$('settings-save').addEventListener('click', async () => {
  await act('api/settings/save', {}, (a) => `saved ${a.file}`);
  await loadSettingsFiles();
});
$('settings-load').addEventListener('click', async () => {
  const file = $('settings-files').value;
  if (!file) return say('no settings file in the output folder yet');
  if (await act('api/settings/load', { file }, (a) => `loaded ${a.loaded}`)) await loadFeatures();
});

async function loadSettingsFiles() {
  const files = await get('api/settings');
  $('settings-files').replaceChildren(...files.map((name) => new Option(name, name)));
}

async function loadCameras() {
  const cameras = await get('api/cameras');
  $('camera-picker').replaceChildren(...cameras.map((camera) => {
    const option = new Option(`${camera.index}: ${camera.model} (${camera.serial})`, camera.index);
    option.selected = camera.current;
    return option;
  }));
}

$('camera-picker').addEventListener('change', async () => {
  say('opening the camera…');
  if (await act('api/camera', { index: Number($('camera-picker').value) }, () => '')) await loadFeatures();
  await loadCameras();
});

// The viewer ends when the page goes (unless it comes back at once, as a reload does).
window.addEventListener('pagehide', () => {
  fetch(url('api/bye'), { method: 'POST', keepalive: true, headers: { 'Content-Type': 'application/json' }, body: '{}' });
});

showPicture();
loadCameras().catch((error) => say(error.message));
loadSettingsFiles().catch((error) => say(error.message));
loadFeatures().catch((error) => say(error.message));
poll();
