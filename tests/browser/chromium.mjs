// The checks' browser: the system's headless Chromium with a profile of its
// own, fetching nothing. A browser that does not start ends the check with 2
// and a line saying why, after the caller has cleaned up.

import puppeteer from 'puppeteer-core';

export async function launchChromium(profile, page, cleanUp) {
  try {
    return await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--user-data-dir=${profile}`],
    });
  } catch (error) {
    console.log(JSON.stringify({page, error: String(error)}));
    cleanUp();
    process.exit(2);
  }
}
