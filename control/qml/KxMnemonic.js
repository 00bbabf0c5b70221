.pragma library

// Menu labels arrive as plain text, often from data (file names, user
// titles), and are shown as styled text so that the mnemonic letter can be
// underlined. Everything except the underline tags is therefore escaped
// first: "a<b>" must not turn bold, nor "R&amp;D" into "R&D".
function escaped(text) {
    return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
}

// The text as shown, split around its mnemonic letter: { before, letter,
// after }, letter empty when there is none. As in Qt's own menus, "&&" is
// one "&" shown as such (so a name from data keeps its ampersands once they
// are doubled), the character after the first single "&" is the mnemonic,
// later single ampersands are ordinary characters and a final "&" marks
// nothing. A letter outside the basic plane is two UTF-16 units and is
// underlined whole.
function parts(text) {
    const source = String(text)
    let before = ""
    let i = 0
    for (; i < source.length; ++i) {
        if (source[i] !== "&" || i + 1 >= source.length) {
            before += source[i]
            continue
        }
        if (source[i + 1] === "&") {
            before += "&"
            ++i
            continue
        }
        break
    }
    if (i >= source.length)
        return { before: before, letter: "", after: "" }
    const code = source.charCodeAt(i + 1)
    const length = code >= 0xD800 && code <= 0xDBFF && i + 2 < source.length ? 2 : 1
    return {
        before: before,
        letter: source.substr(i + 1, length),
        after: source.slice(i + 1 + length).replace(/&&/g, "&")
    }
}

function marked(text) {
    const p = parts(text)
    if (p.letter === "")
        return escaped(p.before)
    return escaped(p.before) + "<u>" + escaped(p.letter) + "</u>" + escaped(p.after)
}

// The visible text without its mnemonic marker.
function stripped(text) {
    const p = parts(text)
    return p.before + p.letter + p.after
}
