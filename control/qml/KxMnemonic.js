.pragma library

// Menu labels arrive as plain text, often from data (file names, user
// titles), and are shown as styled text so that the mnemonic letter can be
// underlined. Everything except the underline tags is therefore escaped
// first: "a<b>" must not turn bold, nor "R&amp;D" into "R&D".
function escaped(text) {
    return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
}

// The character after the first "&" is the mnemonic; later ampersands are
// ordinary characters, and a final "&" marks nothing. A letter outside the
// basic plane is two UTF-16 units and is underlined whole.
function marked(text) {
    const source = String(text)
    const at = source.indexOf("&")
    if (at < 0 || at === source.length - 1)
        return escaped(source)
    const code = source.charCodeAt(at + 1)
    const length = code >= 0xD800 && code <= 0xDBFF && at + 2 < source.length ? 2 : 1
    return escaped(source.slice(0, at)) + "<u>" + escaped(source.substr(at + 1, length)) + "</u>"
           + escaped(source.slice(at + 1 + length))
}

// The visible text without its mnemonic marker.
function stripped(text) {
    return String(text).replace("&", "")
}
